#include "PythonUnit.h"

// Boost.Python's indexing suite is built on two things Boost itself has deprecated since: the
// header boost/detail/iterator.hpp and the bind placeholders of the global namespace. Both are
// asked for here, for that header only.
#define BOOST_ALLOW_DEPRECATED_HEADERS
#define BOOST_BIND_GLOBAL_PLACEHOLDERS
#include <boost/python/suite/indexing/vector_indexing_suite.hpp>
#undef BOOST_BIND_GLOBAL_PLACEHOLDERS
#undef BOOST_ALLOW_DEPRECATED_HEADERS

#include <boost/noncopyable.hpp>
#include <boost/python/class.hpp>
#include <boost/python/dict.hpp>
#include <boost/python/errors.hpp>
#include <boost/python/exec.hpp>
#include <boost/python/extract.hpp>
#include <boost/python/handle.hpp>
#include <boost/python/import.hpp>
#include <boost/python/list.hpp>
#include <boost/python/module.hpp>
#include <boost/python/ptr.hpp>

#include <mutex>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtDebug>

#include "OutputLines.h"
#include "plugin/simulation/RunInterruption.h"

namespace bp = boost::python;

namespace kavrik {
namespace units {
namespace custom {

namespace {

bool iface_initialized = false;

/// Whether the interpreter runs and its current thread state is this thread's. (PyGILState_Check
/// stops checking once a sub-interpreter exists.)
bool holdsInterpreterLock() {
  if (!Py_IsInitialized()) {
    return false;
  }
  const PyThreadState* current = _PyThreadState_UncheckedGet();
  return current && current->thread_id == PyThread_get_thread_ident();
}

tyk::core::Message noInterpreter() {
  return TYK_MESSAGE("kavrik::units::custom::PythonUnit", "The Python sub-interpreter could not be created");
}

tyk::core::Message interrupted() {
  return TYK_MESSAGE("kavrik::units::custom::PythonUnit", "Script interrupted: the run was terminated");
}

/// Replaces time.sleep of the sub-interpreter with one that sleeps in pieces of at most 50 ms: an
/// interruption, which Python delivers only between byte codes, then ends a long sleep too. Values
/// that are no plain numbers go to the original, which says what is wrong with them.
const char* const sleepInPieces = "import time\n"
                                  "def sleep(seconds, _sleep=time.sleep, _clock=time.monotonic):\n"
                                  "    if not isinstance(seconds, (int, float)) or seconds < 0:\n"
                                  "        return _sleep(seconds)\n"
                                  "    end = _clock() + seconds\n"
                                  "    while True:\n"
                                  "        left = end - _clock()\n"
                                  "        if left <= 0:\n"
                                  "            return None\n"
                                  "        _sleep(min(left, 0.05))\n"
                                  "sleep.__doc__ = time.sleep.__doc__\n"
                                  "time.sleep = sleep\n";

} // namespace
} // namespace custom
} // namespace units
} // namespace kavrik

using kavrik::units::custom::PythonUnit;

BOOST_PYTHON_MODULE(pythonunitiface) {
  bp::class_<PythonUnit::FloatVec>("FloatVec").def(bp::vector_indexing_suite<PythonUnit::FloatVec>());
  bp::class_<PythonUnit, boost::noncopyable>("PythonUnit", bp::no_init)
      .def("readFloat", &PythonUnit::readFloat)
      .def("writeFloat", &PythonUnit::writeFloat)
      .def("readFloatVector", &PythonUnit::readFloatVector)
      .def("writeFloatVector", &PythonUnit::writeFloatVector)
      .def("readString", &PythonUnit::readString)
      .def("writeString", &PythonUnit::writeString);
}

namespace kavrik {
namespace units {
namespace custom {

/// What the thread that terminates a run shares with the unit. Terminating must not wait for the
/// execution thread, which may hold the interpreter's lock for a long time, so a helper thread
/// waits for the lock, with a thread state of the unit's interpreter (the lock's drop requests are
/// per interpreter), and raises KeyboardInterrupt in the unit's working state when a call is going
/// on. The unit joins the helper, with the lock released, before it ends its interpreter.
struct PythonUnit::Interrupter {
  std::mutex mutex;
  std::thread helper;
  /// Set by the unit's clean-up: no helper is started any more.
  bool closing = false;
  PyInterpreterState* interpreter = nullptr;
  PyThreadState* target = nullptr;
  // Under the interpreter's lock:
  bool inCall = false;
  bool interrupted = false;

  void interrupt() {
    PyThreadState* state = PyThreadState_New(interpreter);
    PyEval_RestoreThread(state);
    // The working state is the newest of the execution thread's states in this interpreter, so
    // the look-up by thread finds it first.
    if (inCall && !interrupted) {
      interrupted = PyThreadState_SetAsyncExc(target->thread_id, PyExc_KeyboardInterrupt) > 0;
    }
    PyThreadState_Clear(state);
    PyThreadState_DeleteCurrent();
  }
};

/// The unit's working thread state made current for the lifetime of the object; the caller's own
/// state is current again afterwards.
class PythonUnit::WorkingState {
public:
  explicit WorkingState(PythonUnit& unit) : _unit(unit) {
    _unit._callerState = PyGILState_GetThisThreadState();
    PyEval_SaveThread();
    PyEval_RestoreThread(_unit._workingState);
  }
  ~WorkingState() {
    PyEval_SaveThread();
    PyEval_RestoreThread(_unit._callerState);
  }
  WorkingState(const WorkingState&) = delete;
  WorkingState& operator=(const WorkingState&) = delete;

private:
  PythonUnit& _unit;
};

PythonUnit::PythonUnit(plugin::simulation::UnitDelegate& delegate)
    : plugin::simulation::Unit(delegate, plugin::simulation::UnitBehavior_t(1)), _objects(new PythonObjects) {
  // Without a running interpreter whose lock this thread holds no sub-interpreter can be made.
  if (!holdsInterpreterLock()) {
    _objects.reset();
    error(noInterpreter());
    return;
  }
  _callerState = PyGILState_GetThisThreadState();
  qDebug().noquote() << "Unit::Unit simulationThreadState" << static_cast<void*>(_callerState);
  _initialState = Py_NewInterpreter();
  if (!_initialState) {
    // The caller's state is current again; the unit stays without Python.
    PyThreadState_Swap(_callerState);
    _objects.reset();
    error(noInterpreter());
    return;
  }
  _workingState = PyThreadState_New(_initialState->interp);
  PyEval_SaveThread();
  PyEval_RestoreThread(_workingState);
  if (!iface_initialized) {
    PyObject* module = PyInit_pythonunitiface();
    if (module) {
      Py_DECREF(module);
      iface_initialized = true;
    } else {
      print_pyerror();
    }
  }
  load();
  PyEval_SaveThread();
  PyEval_RestoreThread(_callerState);
}

PythonUnit::~PythonUnit() {}

void PythonUnit::load() {
  QTemporaryDir folder;
  try {
    QString path;
    if (readInput("run_script_from_file").toBool()) {
      path = QString::fromStdString(readInput("script_filename").toString());
    } else {
      path = folder.path() + "/vantel.py";
      QFile file(path);
      if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // Python reads a source file as UTF-8.
        file.write(QString::fromStdString(readInput("script_data").toString()).toUtf8());
        file.close();
      }
    }
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
      error(TYK_MESSAGE("kavrik::units::custom::PythonUnit", "No script"));
      return;
    }
    // Loaded by its path, so that dots in the file name make no package of it.
    const std::string name = info.completeBaseName().replace('.', '_').toStdString();
    bp::object sys = bp::import("sys");
    sys.attr("dont_write_bytecode") = true;
    bp::list searchPath;
    searchPath.append(info.absolutePath().toStdString());
    const QSettings settings;
    const QString pythonPath = settings.value("python-path").toString();
    if (!pythonPath.isEmpty()) {
      const QString delimiter = settings.value("python-delimiter").toString();
      for (const QString& part :
           delimiter.isEmpty() ? QStringList(pythonPath) : pythonPath.split(delimiter)) {
        if (!part.isEmpty()) {
          searchPath.append(part.toStdString());
        }
      }
    }
    sys.attr("path") = searchPath;
    bp::dict scope;
    bp::exec(sleepInPieces, scope, scope);
    const bp::object machinery = bp::import("importlib.machinery");
    const bp::object util = bp::import("importlib.util");
    const std::string file = info.absoluteFilePath().toStdString();
    const bp::object loader = machinery.attr("SourceFileLoader")(name, file);
    const bp::object spec = util.attr("spec_from_loader")(name, loader);
    bp::object module = util.attr("module_from_spec")(spec);
    sys.attr("modules")[name] = module;
    loader.attr("exec_module")(module);
    _objects->module = module;
    for (const auto& kept :
         {std::make_pair("start", &PythonObjects::start), std::make_pair("step", &PythonObjects::step),
          std::make_pair("stop", &PythonObjects::stop), std::make_pair("cleanup", &PythonObjects::cleanup)}) {
      if (PyObject_HasAttrString(module.ptr(), kept.first)) {
        (*_objects).*kept.second = module.attr(kept.first);
      }
    }
    _objects->self = bp::object(bp::ptr(this));
  } catch (const bp::error_already_set&) {
    print_pyerror();
    return;
  }
  try {
    _objects->out = captureStream("stdout");
    _objects->err = captureStream("stderr");
    if (!_objects->out.is_none()) {
      _objects->outValue = _objects->out.attr("getvalue");
    }
    if (!_objects->err.is_none()) {
      _objects->errValue = _objects->err.attr("getvalue");
    }
    flush();
  } catch (const bp::error_already_set&) {
    // The streams stay uncaptured; the functions still run.
    print_pyerror(false);
  }
}

bp::object PythonUnit::captureStream(const char* name) {
  // The interpreter's own sys module, the one a script's "import sys" (under any name) gives: a
  // script that imports no sys has nothing captured and nothing to be told.
  const bp::object stream = bp::import("sys").attr(name);
  const bp::object className = stream.attr("__class__").attr("__name__");
  bp::extract<std::string> text(className);
  if (text.check() && text() == "StringIO") {
    return stream;
  }
  return bp::object();
}

void PythonUnit::print(const bp::object& stream, const bp::object& getvalue) {
  if (getvalue.is_none()) {
    return;
  }
  try {
    const bp::object value = getvalue();
    // Most steps print nothing: an empty text needs no conversion.
    if (PyUnicode_Check(value.ptr()) && PyUnicode_GET_LENGTH(value.ptr()) == 0) {
      return;
    }
    // A stream whose getvalue returns no text gets Python's own kind of message; Boost.Python's
    // failed conversion would say the same less plainly.
    bp::extract<std::string> extracted(value);
    if (!extracted.check()) {
      PyErr_Format(PyExc_TypeError, "getvalue() returned %s, not str", Py_TYPE(value.ptr())->tp_name);
      print_pyerror();
      return;
    }
    const std::string text = extracted();
    if (text.empty()) {
      return;
    }
    for (const std::string& line : OutputLines::split(text)) {
      output(line);
    }
    // Only a stream that held something is reset: the same result for less work per step.
    stream.attr("truncate")(0);
    stream.attr("seek")(0);
  } catch (const bp::error_already_set&) {
    print_pyerror();
  }
}

void PythonUnit::flush() {
  print(_objects->out, _objects->outValue);
  print(_objects->err, _objects->errValue);
}

void PythonUnit::call(const bp::object& function, bool interruptible) {
  if (!function.is_none()) {
    if (_interrupter && interruptible) {
      _interrupter->inCall = true;
    }
    try {
      function(_objects->self);
    } catch (const bp::error_already_set&) {
      if (_interrupter && _interrupter->interrupted && PyErr_ExceptionMatches(PyExc_KeyboardInterrupt)) {
        PyErr_Clear();
        output(interrupted());
      } else {
        print_pyerror();
      }
    }
    if (_interrupter) {
      _interrupter->inCall = false;
      // Raised too late for this call: the next one does not get it.
      Py_CLEAR(_workingState->async_exc);
    }
  }
  flush();
}

void PythonUnit::followRunInterruption() {
  plugin::simulation::RunInterruption* interruption = getRunInterruption();
  if (!interruption || _interruption || !_workingState) {
    return;
  }
  _interrupter = std::make_shared<Interrupter>();
  _interrupter->interpreter = _initialState->interp;
  _interrupter->target = _workingState;
  _interruption = interruption;
  const std::shared_ptr<Interrupter> interrupter = _interrupter;
  _subscription = interruption->subscribe([interrupter] {
    std::lock_guard<std::mutex> lock(interrupter->mutex);
    if (!interrupter->closing && !interrupter->helper.joinable()) {
      interrupter->helper = std::thread([interrupter] { interrupter->interrupt(); });
    }
  });
}

void PythonUnit::stopFollowingRunInterruption() {
  if (_interruption) {
    _interruption->unsubscribe(_subscription);
    _interruption = nullptr;
  }
  if (!_interrupter) {
    return;
  }
  std::thread helper;
  {
    std::lock_guard<std::mutex> lock(_interrupter->mutex);
    _interrupter->closing = true;
    helper = std::move(_interrupter->helper);
  }
  if (helper.joinable()) {
    // The helper needs the lock this thread holds.
    PyThreadState* state = PyEval_SaveThread();
    helper.join();
    PyEval_RestoreThread(state);
  }
  _interrupter.reset();
}

void PythonUnit::print_pyerror(bool isError) {
  if (!PyErr_Occurred()) {
    return;
  }
  PyObject* type = nullptr;
  PyObject* value = nullptr;
  PyObject* traceback = nullptr;
  PyErr_Fetch(&type, &value, &traceback);
  PyErr_NormalizeException(&type, &value, &traceback);
  if (value) {
    if (PyObject* text = PyObject_Str(value)) {
      Py_ssize_t size = 0;
      if (const char* utf8 = PyUnicode_AsUTF8AndSize(text, &size)) {
        std::string line(utf8, static_cast<std::size_t>(size));
        // An exception without text (a failed assert) is still named.
        if (line.empty()) {
          line = Py_TYPE(value)->tp_name;
        }
        if (isError) {
          error(line);
        } else {
          output(line);
        }
      }
      Py_DECREF(text);
    }
  }
  Py_XDECREF(type);
  Py_XDECREF(value);
  Py_XDECREF(traceback);
  // Whatever the text form raised is dropped as well: no error stays pending.
  PyErr_Clear();
}

void PythonUnit::start() {
  writeStateVariable("running", Variant::fromBool(true));
  if (_objects) {
    followRunInterruption();
    WorkingState working(*this);
    call(_objects->start, true);
  }
}

void PythonUnit::stop() {
  writeStateVariable("running", Variant::fromBool(false));
  if (_objects) {
    WorkingState working(*this);
    call(_objects->stop, false);
  }
}

void PythonUnit::step() {
  if (_objects) {
    WorkingState working(*this);
    call(_objects->step, true);
  }
}

void PythonUnit::cleanup() {
  if (!_workingState) {
    return;
  }
  stopFollowingRunInterruption();
  {
    WorkingState working(*this);
    if (_objects) {
      call(_objects->cleanup, false);
      _objects.reset();
    }
  }
  _callerState = PyGILState_GetThisThreadState();
  PyThreadState_Clear(_workingState);
  PyEval_SaveThread();
  PyThreadState_Delete(_workingState);
  _workingState = nullptr;
  PyEval_RestoreThread(_initialState);
  PyErr_Clear();
  Py_EndInterpreter(_initialState);
  _initialState = nullptr;
  PyThreadState_Swap(_callerState);
}

float PythonUnit::readFloat(int n) {
  plugin::simulation::BoundVariable* input = connector(&ScriptPorts::input, n, "readFloat");
  return input ? read(*input).toFloat() : 0.0f;
}

PythonUnit::FloatVec PythonUnit::readFloatVector(int n) {
  FloatVec result;
  if (plugin::simulation::BoundVariable* input = connector(&ScriptPorts::input, n, "readFloatVector")) {
    const tyk::core::Vector<float> values = read(*input).toFloatVector();
    result.reserve(values.size());
    for (int i = 0; i < values.size(); ++i) {
      result.push_back(values[i]);
    }
  }
  return result;
}

std::string PythonUnit::readString(int n) {
  plugin::simulation::BoundVariable* input = connector(&ScriptPorts::input, n, "readString");
  return input ? read(*input).toString() : std::string();
}

void PythonUnit::writeFloat(int n, float value) { writeValue(n, Variant::fromFloat(value)); }

void PythonUnit::writeFloatVector(int n, const bp::object& values) {
  // Every element is converted first: an element that is no number raises in the script and
  // nothing is written.
  std::vector<float> numbers;
  const bp::object iterator = values.attr("__iter__")();
  for (;;) {
    PyObject* item = PyIter_Next(iterator.ptr());
    if (!item) {
      if (PyErr_Occurred()) {
        bp::throw_error_already_set();
      }
      break;
    }
    const bp::object element{bp::handle<>(item)};
    numbers.push_back(bp::extract<float>(element));
  }
  tyk::core::Vector<float> vector(static_cast<int>(numbers.size()));
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    vector[static_cast<int>(i)] = numbers[i];
  }
  writeValue(n, Variant(vector));
}

void PythonUnit::writeString(int n, const std::string& value) {
  writeValue(n, Variant::fromStdString(value));
}

void PythonUnit::writeValue(int n, const Variant& value) {
  if (plugin::simulation::BoundVariable* output = connector(&ScriptPorts::output, n, "write")) {
    write(*output, value);
  }
}

plugin::simulation::BoundVariable*
PythonUnit::connector(plugin::simulation::BoundVariable& (ScriptPorts::*port)(int), int n, const char* what) {
  if (n < 1 || n > ScriptPorts::count) {
    error(TYK_MESSAGE("kavrik::units::custom::PythonUnit", "%1 connector %2 out of range").arg(what).arg(n));
    return nullptr;
  }
  return &(_ports.*port)(n - 1);
}

void PythonUnit::output(const std::string& text) {
  write(_pythonOutput, Variant::fromStdString(text));
  reportLine(text.c_str(), false);
}

void PythonUnit::error(const std::string& text) {
  write(_pythonOutput, Variant::fromStdString(text));
  reportLine(text.c_str(), true);
}

void PythonUnit::output(const tyk::core::Message& message) {
  write(_pythonOutput, Variant::fromStdString(message.english()));
  reportMessage(message, false);
}

void PythonUnit::error(const tyk::core::Message& message) {
  write(_pythonOutput, Variant::fromStdString(message.english()));
  reportMessage(message, true);
}

} // namespace custom
} // namespace units
} // namespace kavrik
