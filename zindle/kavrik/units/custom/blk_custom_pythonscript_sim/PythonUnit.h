#ifndef KAVRIK_UNITS_CUSTOM_PYTHONUNIT_H
#define KAVRIK_UNITS_CUSTOM_PYTHONUNIT_H

// The interpreter's header comes first: it sets feature macros the system headers must see.
#include <boost/python/object.hpp>

#include <memory>
#include <string>
#include <vector>

#include "kavrik/units/custom/ScriptPorts.h"
#include "plugin/simulation/Unit.h"

namespace plugin {
namespace simulation {
class RunInterruption;
}
} // namespace plugin

namespace kavrik {
namespace units {
namespace custom {

/// The Python script block. Each unit runs its script in a sub-interpreter of its own, imported
/// as a module at construction; its optional functions `start`, `step`, `stop` and `cleanup` get
/// the unit (the Python class `PythonUnit` of the module `pythonunitiface`), through which they
/// read "in1" … "in20" and write "out1" … "out20". What the script prints into a StringIO set as
/// sys.stdout or sys.stderr at its top level, and the text of every Python error, goes line by
/// line to "pythonOutput". An error in the script never ends the run.
///
/// Every operation runs on the execution thread, which holds the interpreter's lock with its own
/// thread state; it switches to the unit's thread state for the time of the call.
class PythonUnit : public plugin::simulation::Unit {
public:
  typedef tyk::core::variant::Variant Variant;
  typedef std::vector<float> FloatVec;

  explicit PythonUnit(plugin::simulation::UnitDelegate& delegate);
  ~PythonUnit() override;

  void start() override;
  void stop() override;
  void step() override;
  void cleanup() override;

  // What the script calls; n is the connector number 1 … 20.
  float readFloat(int n);
  void writeFloat(int n, float value);
  FloatVec readFloatVector(int n);
  void writeFloatVector(int n, const boost::python::object& values);
  std::string readString(int n);
  void writeString(int n, const std::string& value);

private:
  struct PythonObjects {
    boost::python::object module;
    boost::python::object start;
    boost::python::object step;
    boost::python::object stop;
    boost::python::object cleanup;
    boost::python::object out;
    boost::python::object err;
    /// The captured streams' getvalue, bound once (None for a stream not captured).
    boost::python::object outValue;
    boost::python::object errValue;
    /// The unit as the script's functions see it, made once: no wrapper is made and freed per call.
    boost::python::object self;
  };
  class WorkingState;
  struct Interrupter;

  void load();
  /// The module's sys.<name> when it is a StringIO, else None.
  boost::python::object captureStream(const char* name);
  /// Writes what the stream holds, line by line, to "pythonOutput" and empties it.
  void print(const boost::python::object& stream, const boost::python::object& getvalue);
  void flush();
  /// Calls the kept function with the unit, then flushes both streams. An interruptible call
  /// (start, step) ends when the run is terminated.
  void call(const boost::python::object& function, bool interruptible);
  /// From start on, a termination of the run ends a call that does not return.
  void followRunInterruption();
  /// No interruption after this; a helper thread still waiting for the lock is let finish.
  void stopFollowingRunInterruption();
  /// Writes the pending Python error's text to "pythonOutput" and clears it; reported to the host
  /// as an error unless `isError` is false.
  void print_pyerror(bool isError = true);
  void writeValue(int n, const Variant& value);
  /// Input or output n (as `port` gives the one counted from 0); null (after writing the
  /// out-of-range text, which names the script's function `what`) outside 1 … 20.
  plugin::simulation::BoundVariable* connector(plugin::simulation::BoundVariable& (ScriptPorts::*port)(int),
                                               int n, const char* what);
  /// A line for "pythonOutput" that the host also logs, as output or as an error: the script's
  /// own text, or a message of the block's (its English text in "pythonOutput", whole for the host).
  void output(const std::string& text);
  void error(const std::string& text);
  void output(const tyk::core::Message& message);
  void error(const tyk::core::Message& message);

  PyThreadState* _initialState = nullptr;
  PyThreadState* _workingState = nullptr;
  std::unique_ptr<PythonObjects> _objects;
  /// The execution thread's own state, remembered by each switch.
  PyThreadState* _callerState = nullptr;
  std::shared_ptr<Interrupter> _interrupter;
  plugin::simulation::RunInterruption* _interruption = nullptr;
  int _subscription = 0;
  ScriptPorts _ports;
  plugin::simulation::BoundVariable _pythonOutput{plugin::simulation::STATE_VARIABLE, "pythonOutput"};
};

} // namespace custom
} // namespace units
} // namespace kavrik

#endif
