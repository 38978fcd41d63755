// The upload view's costs: the shell session parsing a 1,000-line message beside the plain split of
// the same text; the upload image of the large project (20 diagrams of 100 units) beside its
// `saveToMem` alone; and a new or extended task log line with thousands of lines already shown,
// beside a plain list widget with the same lines.
#include <chrono>

#include <QApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "../EditorBenchSetup.h"
#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "vantel/LogList.h"
#include "vantel/Telnet.h"
#include "vantel/uploader/View.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Interpreter output as a running program prints it: variable lines with some progress lines.
QString thousandLines() {
  QString text;
  for (int i = 0; i < 1000; ++i) {
    if (i % 10 == 0) {
      text += QStringLiteral("Starting program... done.\r\n");
    } else {
      text += QStringLiteral("## counter_%1;;%2 ##\r\n").arg(i % 7).arg(i * 0.5);
    }
  }
  return text;
}

void BM_ParseThousandLineMessage(benchmark::State& state) {
  const QString text = thousandLines();
  vantel::Telnet telnet(nullptr, false);
  int variables = 0;
  QObject::connect(&telnet, &vantel::Telnet::globalVariableReceived, [&variables] { ++variables; });
  double parseMs = 0;
  double splitMs = 0;
  int lines = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    telnet.on_telnet_message(text);
    parseMs += msSince(start);
    // The reference: only cutting the same text into its lines.
    start = Clock::now();
    const QVector<QStringRef> parts = text.splitRef(QLatin1Char('\n'), Qt::SkipEmptyParts);
    benchmark::DoNotOptimize(parts.data());
    lines += parts.size();
    splitMs += msSince(start);
  }
  const double n = double(state.iterations());
  state.counters["ms_parse"] = parseMs / n;
  state.counters["ms_plain_split"] = splitMs / n;
  state.counters["ms_parse_goal"] = 2.0;
  state.counters["variables_per_message"] = variables / n;
  state.counters["lines_per_message"] = lines / n;
}
BENCHMARK(BM_ParseThousandLineMessage)->Unit(benchmark::kMillisecond);

// The large project read by the editor once; reused by every iteration.
canvo::project::Project* largeProject() {
  static canvo::project::Project* project = [] {
    const QString path = editorbench::writeEditorProject("upload.vtp2");
    auto* const made = new canvo::project::Project;
    if (!made->createExistingProject(QFileInfo(path))) {
      delete made;
      return static_cast<canvo::project::Project*>(nullptr);
    }
    return made;
  }();
  return project;
}

void BM_UploadImageOfLargeProject(benchmark::State& state) {
  canvo::project::Project* const project = largeProject();
  if (!project) {
    state.SkipWithError("the large project does not open");
    return;
  }
  double imageMs = 0;
  double saveMs = 0;
  double bytes = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    const QByteArray image = vantel::uploader::View::projectImage(*project);
    imageMs += msSince(start);
    start = Clock::now();
    const QByteArray plain = project->saveToMem();
    saveMs += msSince(start);
    bytes += image.size();
    benchmark::DoNotOptimize(plain.data());
  }
  const double n = double(state.iterations());
  state.counters["ms_image"] = imageMs / n;
  state.counters["ms_saveToMem"] = saveMs / n;
  state.counters["image_ratio"] = imageMs / saveMs;
  state.counters["image_ratio_goal"] = 1.2;
  state.counters["devices"] = project->devices().size();
  state.counters["image_kb"] = bytes / n / 1024;
}
BENCHMARK(BM_UploadImageOfLargeProject)->Unit(benchmark::kMillisecond)->Iterations(5);

// A shown list with `state.range(0)` lines; each iteration adds a line and extends it, and the
// same on a plain list widget (every row laid out at once) as reference.
void BM_LogListWithManyLines(benchmark::State& state) {
  const int lines = int(state.range(0));
  vantel::LogList list;
  QListWidget plain;
  plain.setWordWrap(true);
  list.show();
  plain.show();
  for (int i = 0; i < lines; ++i) {
    list.addLogEntry(vantel::LogEntry(vantel::LogEntry::Fine, QStringLiteral("Step %1 finished").arg(i)));
    plain.insertItem(0, QStringLiteral("Step %1 finished").arg(i));
  }
  QApplication::processEvents();
  double addMs = 0;
  double appendMs = 0;
  double plainMs = 0;
  int i = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    list.addLogEntry(
        vantel::LogEntry(vantel::LogEntry::Running, QStringLiteral("Loading project %1 ").arg(i)));
    QApplication::processEvents();
    addMs += msSince(start);
    start = Clock::now();
    list.append(QStringLiteral("."));
    QApplication::processEvents();
    appendMs += msSince(start);
    start = Clock::now();
    plain.insertItem(0, QStringLiteral("Loading project %1 ").arg(i));
    plain.scrollToItem(plain.item(0));
    QApplication::processEvents();
    plainMs += msSince(start);
    ++i;
  }
  const double n = double(state.iterations());
  state.counters["ms_add"] = addMs / n;
  state.counters["ms_append"] = appendMs / n;
  state.counters["ms_plain_list_add"] = plainMs / n;
  state.counters["ms_goal"] = 1.0;
}
BENCHMARK(BM_LogListWithManyLines)
    ->ArgName("lines")
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

} // namespace

int main(int argc, char** argv) {
  return editorbench::runBenchmarks(argc, argv, "vantel2_uploader_bench", VANTEL_BUILD_TREE);
}
