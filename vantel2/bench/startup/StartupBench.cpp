// Launch to first window: the editor program until its main window is mapped (the splash screen,
// 400 x 313, does not count), a bare Qt window the same way, and the interpreter until it prints
// "Loading devices...". Each process runs on cores 0 and 1 with a fresh HOME and configuration
// folder, on an X server started here; windows are polled every 10 ms over an X connection of the
// benchmark's own.
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
#include <xcb/xcb.h>

namespace {

/// One X server for the whole run.
class XServer {
public:
  XServer() {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty()) {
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

/// An X connection of the benchmark's own that answers whether a process has a mapped window other
/// than one of the splash screen's size. It asks the server directly (a few round trips, well
/// under a millisecond), so the poll itself does not delay what it measures the way a helper
/// program started for each poll would (xdotool takes 80-100 ms per call on a busy machine).
class WindowWatch {
public:
  explicit WindowWatch(const QString& display) {
    _connection = xcb_connect(display.toLatin1().constData(), &_screenNumber);
    if (xcb_connection_has_error(_connection) != 0) {
      return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(_connection));
    for (int i = 0; i < _screenNumber && screens.rem > 0; ++i) {
      xcb_screen_next(&screens);
    }
    _root = screens.data->root;
    _pidAtom = atom("_NET_WM_PID");
  }
  ~WindowWatch() { xcb_disconnect(_connection); }
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;

  bool ready() const { return xcb_connection_has_error(_connection) == 0 && _pidAtom != XCB_NONE; }

  /// Whether a viewable top-level window of process `pid` is not of the splash screen's size.
  bool mapped(qint64 pid) {
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
        xcb_query_tree_reply(_connection, xcb_query_tree(_connection, _root), nullptr), &free);
    if (!tree) {
      return false;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int i = 0; i < count; ++i) {
      if (viewable(children[i]) && pidOf(children[i]) == pid) {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> geometry(
            xcb_get_geometry_reply(_connection, xcb_get_geometry(_connection, children[i]), nullptr),
            &free);
        if (geometry && !(geometry->width == 400 && geometry->height == 313)) {
          return true;
        }
      }
    }
    return false;
  }

private:
  xcb_atom_t atom(const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(_connection, xcb_intern_atom(_connection, 0, strlen(name), name), nullptr),
        &free);
    return reply ? reply->atom : XCB_NONE;
  }

  bool viewable(xcb_window_t window) {
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> attributes(
        xcb_get_window_attributes_reply(_connection, xcb_get_window_attributes(_connection, window),
                                        nullptr),
        &free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
  }

  qint64 pidOf(xcb_window_t window) {
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> property(
        xcb_get_property_reply(
            _connection, xcb_get_property(_connection, 0, window, _pidAtom, XCB_ATOM_CARDINAL, 0, 1),
            nullptr),
        &free);
    if (!property || xcb_get_property_value_length(property.get()) != 4) {
      return -1;
    }
    return *static_cast<const uint32_t*>(xcb_get_property_value(property.get()));
  }

  xcb_connection_t* _connection = nullptr;
  int _screenNumber = 0;
  xcb_window_t _root = XCB_NONE;
  xcb_atom_t _pidAtom = XCB_NONE;
};

WindowWatch& windowWatch() {
  static WindowWatch watch(xServer().display);
  return watch;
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
    if (windowWatch().mapped(process.processId())) {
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
  if (needsDisplay && (xServer().display.isEmpty() || !windowWatch().ready())) {
    state.SkipWithError("no Xvfb, or no connection to it");
    return;
  }
  // One launch first, not counted: the first one after the X server's start also pays for the
  // server's and the file cache's first use.
  launch();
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

/// The goal's ratio: editor and interpreter launched in turns, so that a change of the machine's
/// load during the run weighs on both alike; the ratio of the two means. One launch of each first,
/// not counted.
void BM_EditorToInterpreterLaunchRatio(benchmark::State& state) {
  if (xServer().display.isEmpty() || !windowWatch().ready()) {
    state.SkipWithError("no Xvfb, or no connection to it");
    return;
  }
  launchToWindow(VANTEL2_PROGRAM, {});
  interpreterToLoadingDevices();
  double editor = 0;
  double interpreter = 0;
  int runs = 0;
  int failures = 0;
  for (auto _ : state) {
    const double editorMs = launchToWindow(VANTEL2_PROGRAM, {});
    const double interpreterMs = interpreterToLoadingDevices();
    if (editorMs < 0 || interpreterMs < 0) {
      ++failures;
      continue;
    }
    editor += editorMs;
    interpreter += interpreterMs;
    ++runs;
  }
  state.counters["editor_window_mapped_ms"] = runs > 0 ? editor / runs : -1;
  state.counters["interpreter_loading_devices_ms"] = runs > 0 ? interpreter / runs : -1;
  state.counters["editor_to_interpreter_ratio"] = runs > 0 ? editor / interpreter : -1;
  state.counters["failed_runs"] = failures;
}

BENCHMARK(BM_EditorLaunchToMainWindowMapped)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareQtWindowMapped)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InterpreterLaunchToLoadingDevices)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EditorToInterpreterLaunchRatio)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
