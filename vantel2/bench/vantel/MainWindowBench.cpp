// The main window's Open on the large project of the file benchmarks (20 diagrams of 100 units,
// 30 devices, 200 global variables) saved as ".vtpx", beside the editor project's own read of the
// same file in the same run; and how late a 10 ms timer fires while a worker thread writes 10,000
// Error lines in one second, which the window turns into its one error box.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <boost/filesystem/path.hpp>

#include "../EditorBenchSetup.h"
#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/ProjectFile.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/Log.h"
#include "tessil/pluginloader/PluginLoader.h"
#include "tyk/qt/log/Log.h"
#include "tyk/qt/log/Window.h"
#include "vantel/MainWindow.h"
#include "vantel/toolbar/Bar.h"

namespace {

using benchproject::Environment;

// The large project as the editor writes it: the model part with an empty layout part, read by
// the editor and saved compressed.
QString compressedProject() {
  static QString path;
  if (!path.isEmpty()) {
    return path;
  }
  const QString plain = editorbench::writeEditorProject("window.vtp2");
  canvo::project::Project project;
  if (!project.createExistingProject(QFileInfo(plain))) {
    return QString();
  }
  const QString compressed = QString::fromStdString(Environment::get().file("window.vtpx").string());
  project.saveAs(QFileInfo(compressed));
  path = compressed;
  return path;
}

// The milliseconds of the window's last "Opened … in N msecs" line; -1 without one.
double lastOpenedMsecs() {
  static const QRegularExpression opened(QStringLiteral("^Opened .* in (\\d+) msecs"));
  for (QTextBlock block = tyk::qt::log::Log::singleton()->lastBlock(); block.isValid();
       block = block.previous()) {
    const auto match = opened.match(block.text());
    if (match.hasMatch()) {
      return match.captured(1).toDouble();
    }
  }
  return -1;
}

void BM_OpenInWindow(benchmark::State& state) {
  const QString path = compressedProject();
  if (path.isEmpty()) {
    state.SkipWithError("the project does not open");
    return;
  }
  vantel::MainWindow window;
  window.show();
  double openSeconds = 0;
  double openedLineMs = 0;
  double createSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    window.open(path);
    const auto end = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    openSeconds += seconds;
    openedLineMs += lastOpenedMsecs();
    // The editor project's own read of the same file, as reference.
    const auto createStart = std::chrono::steady_clock::now();
    {
      canvo::project::Project project;
      project.createExistingProject(QFileInfo(path));
    }
    createSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - createStart).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ms_per_open"] = 1000 * openSeconds / n;
  state.counters["ms_opened_line"] = openedLineMs / n;
  state.counters["ms_create_existing"] = 1000 * createSeconds / n;
  state.counters["open_ratio"] = openSeconds / createSeconds;
  state.counters["file_kb"] = QFileInfo(path).size() / 1024.0;
}
BENCHMARK(BM_OpenInWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// 10,000 Error lines from a worker in one second; a 10 ms timer measures how late the window's
// thread answers. Argument 0: the window's error box alone; 1: the messages window also shows
// every line, forwarded as the editor library does in the program.
void BM_LogFloodTimerLateness(benchmark::State& state) {
  const int lines = 10000;
  const bool messagesWindow = state.range(0) != 0;
  vantel::MainWindow window;
  window.show();
  window.logWindow()->setVisible(messagesWindow);
  tessil::Log::ReceiverId forward = 0;
  if (messagesWindow) {
    forward = tessil::Log::registerReceiver(
        [](tessil::Log::LogMessageVerbosity verbosity, const std::string& text) {
          tyk::qt::log::Log::singleton()->postLog(QString::fromUtf8(text.data(), int(text.size())),
                                                  verbosity);
        },
        tessil::Log::VerbosityWarning);
  }
  std::vector<double> late;
  double boxes = 0;
  for (auto _ : state) {
    std::atomic<bool> done(false);
    QElapsedTimer clock;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(10);
    qint64 last = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      const qint64 now = clock.nsecsElapsed();
      late.push_back(std::max(0.0, (now - last) / 1e6 - 10.0));
      last = now;
      // The box is answered once the flood is over.
      if (done) {
        if (auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          ++boxes;
          box->accept();
        }
      }
    });
    clock.start();
    timer.start();
    std::thread writer([&done, lines] {
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < lines; ++i) {
        tessil::Log::singleton() << tessil::Log::Error << "flood line " << i << '\n';
        std::this_thread::sleep_until(start + std::chrono::microseconds(100 * (i + 1)));
      }
      done = true;
    });
    QElapsedTimer after;
    while (!done || !after.isValid() || after.elapsed() < 300) {
      if (done && !after.isValid()) {
        after.start();
      }
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    writer.join();
    timer.stop();
  }
  if (messagesWindow) {
    tessil::Log::unregisterReceiver(forward);
  }
  std::sort(late.begin(), late.end());
  state.counters["late_ms_p99"] = late.empty() ? 0 : late[std::min(late.size() - 1, late.size() * 99 / 100)];
  state.counters["late_ms_max"] = late.empty() ? 0 : late.back();
  state.counters["ticks"] = static_cast<double>(late.size());
  state.counters["boxes_per_flood"] = boxes / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LogFloodTimerLateness)
    ->ArgName("messages_window")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// New as the window makes it (a new project holding the robot) while the tool bar follows the
// manager and places the robot's connection control, beside the same without a tool bar and
// beside createNewProject alone.
void BM_NewWithRobotToolbar(benchmark::State& state) {
  canvo::project::Manager* const manager = canvo::project::Manager::singleton();
  const util::XmlString robot("TYK GmbH Rovalo");
  double withBarMs = 0, withoutBarMs = 0, createOnlyMs = 0;
  auto milliseconds = [](std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    delete manager->createNewProject();
    createOnlyMs += milliseconds(start);

    start = std::chrono::steady_clock::now();
    canvo::project::Project* project = manager->createNewProject();
    project->addInitialDeviceInstance(robot);
    withoutBarMs += milliseconds(start);
    delete project;

    {
      vantel::toolbar::Bar bar;
      start = std::chrono::steady_clock::now();
      project = manager->createNewProject();
      project->addInitialDeviceInstance(robot);
      withBarMs += milliseconds(start);
      if (!bar.rovaloToolbar()) {
        state.SkipWithError("the robot's control was not placed");
      }
      manager->setActiveProject(nullptr);
    }
    delete project;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ms_new_with_toolbar"] = withBarMs / n;
  state.counters["ms_new_without_toolbar"] = withoutBarMs / n;
  state.counters["ms_create_new_project"] = createOnlyMs / n;
  state.counters["ms_beyond_create_new_project"] = (withBarMs - createOnlyMs) / n;
  state.counters["limit_ms_beyond"] = 20;
}
BENCHMARK(BM_NewWithRobotToolbar)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
  // The messages window's document lives while the benchmarks run.
  return editorbench::runBenchmarks(
      argc, argv, "vantel2_mainwindow_bench", VANTEL_BUILD_TREE,
      [](bool before) { before ? tyk::qt::log::Log::init(true) : tyk::qt::log::Log::done(); });
}
