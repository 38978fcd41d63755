// Launch to first window: the editor program until its main window is mapped (the splash screen,
// 400 x 313, does not count), a bare Qt window the same way, and the interpreter until it prints
// "Loading devices...". Each process runs on cores 0 and 1 with a fresh HOME and configuration
// folder, on an X server started here; windows are polled every 10 ms.
#include <functional>
#include <memory>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

/// One X server for the whole run.
class XServer {
public:
  XServer() {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
        QStandardPaths::findExecutable("xdotool").isEmpty()) {
      return;
    }
    _process.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    QByteArray number;
    while (!number.contains('\n') && _process.waitForReadyRead(20000)) {
      number += _process.readAllStandardOutput();
    }
    if (!number.trimmed().isEmpty()) {
      display = ":" + QString::fromLatin1(number.trimmed());
    }
  }
  ~XServer() {
    _process.terminate();
    if (!_process.waitForFinished(5000)) {
      _process.kill();
      _process.waitForFinished(5000);
    }
  }

  QString display;

private:
  QProcess _process;
};

XServer& xServer() {
  static XServer server;
  return server;
}

QProcessEnvironment environmentIn(const QTemporaryDir& folder) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", folder.path());
  environment.insert("XDG_CONFIG_HOME", folder.filePath("config"));
  environment.insert("DISPLAY", xServer().display);
  environment.insert("QT_QPA_PLATFORM", "xcb");
  environment.remove("QT_LOGGING_RULES");
  return environment;
}

/// Whether the process has a mapped window other than one of the splash screen's size. The search
/// also lists the screen's root window (the screen's size), which does not count either.
bool windowMapped(qint64 pid) {
  QProcess search;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", xServer().display);
  search.setProcessEnvironment(environment);
  search.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "",
                           "getwindowgeometry", "--shell", "%@"});
  search.waitForFinished(5000);
  const QString out = QString::fromLatin1(search.readAllStandardOutput());
  QString width;
  for (const QString& line : out.split('\n')) {
    if (line.startsWith("WIDTH=")) {
      width = line.mid(6);
    } else if (line.startsWith("HEIGHT=")) {
      const QString height = line.mid(7);
      if (!(width == "400" && height == "313") && !(width == "1280" && height == "1024")) {
        return true;
      }
    }
  }
  return false;
}

void stop(QProcess& process) {
  process.kill();
  process.waitForFinished(10000);
}

/// Milliseconds from the start of the program until its window is mapped; -1 after 30 s.
double launchToWindow(const QString& program, const QStringList& arguments) {
  QTemporaryDir folder;
  QProcess process;
  process.setProcessEnvironment(environmentIn(folder));
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer timer;
  timer.start();
  process.start("taskset", QStringList{"-c", "0,1", program} + arguments);
  process.waitForStarted(10000);
  double elapsed = -1;
  while (timer.elapsed() < 30000 && process.state() == QProcess::Running) {
    process.readAllStandardOutput();
    if (windowMapped(process.processId())) {
      elapsed = timer.nsecsElapsed() / 1e6;
      break;
    }
    QThread::msleep(10);
  }
  stop(process);
  return elapsed;
}

/// Milliseconds from the start of the interpreter until it printed "Loading devices..."; -1 after 30 s.
double interpreterToLoadingDevices() {
  QTemporaryDir folder;
  QProcess process;
  process.setProcessEnvironment(environmentIn(folder));
  QElapsedTimer timer;
  timer.start();
  process.start("taskset", {"-c", "0,1", INTERPRETER_PROGRAM, "-f", INTERPRETER_PROJECT});
  process.waitForStarted(10000);
  QByteArray out;
  double elapsed = -1;
  while (timer.elapsed() < 30000) {
    if (out.contains("Loading devices...")) {
      elapsed = timer.nsecsElapsed() / 1e6;
      break;
    }
    if (!process.waitForReadyRead(100) && process.state() != QProcess::Running) {
      break;
    }
    out += process.readAllStandardOutput();
  }
  stop(process);
  return elapsed;
}

/// Runs one launch per iteration and reports the mean of the launches that got there.
void measure(benchmark::State& state, const char* counter, bool needsDisplay,
             const std::function<double()>& launch) {
  if (needsDisplay && xServer().display.isEmpty()) {
    state.SkipWithError("no Xvfb or xdotool");
    return;
  }
  double total = 0;
  int runs = 0;
  int failures = 0;
  for (auto _ : state) {
    const double ms = launch();
    ms < 0 ? ++failures : (total += ms, ++runs);
  }
  state.counters[counter] = runs > 0 ? total / runs : -1;
  state.counters["failed_runs"] = failures;
}

void BM_EditorLaunchToMainWindowMapped(benchmark::State& state) {
  measure(state, "editor_window_mapped_ms", true, [] { return launchToWindow(VANTEL2_PROGRAM, {}); });
}

void BM_BareQtWindowMapped(benchmark::State& state) {
  measure(state, "bare_qt_window_mapped_ms", true, [] { return launchToWindow(BARE_WINDOW_PROGRAM, {}); });
}

void BM_InterpreterLaunchToLoadingDevices(benchmark::State& state) {
  measure(state, "interpreter_loading_devices_ms", false, interpreterToLoadingDevices);
}

BENCHMARK(BM_EditorLaunchToMainWindowMapped)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareQtWindowMapped)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InterpreterLaunchToLoadingDevices)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
