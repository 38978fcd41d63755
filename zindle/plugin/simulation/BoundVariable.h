#ifndef PLUGIN_SIMULATION_BOUNDVARIABLE_H
#define PLUGIN_SIMULATION_BOUNDVARIABLE_H

#include <cstdint>

namespace plugin {
namespace simulation {

/// The kinds of a unit's variables that a unit can bind.
enum VariableKind : std::uint8_t { INPUT_VARIABLE = 0, OUTPUT_VARIABLE = 1, STATE_VARIABLE = 2 };

/// The host's number for one of its variables (UnitCallback::bindVariable); negative for none.
typedef std::int64_t VariableHandle;

/// An input, output or state variable of a unit, found by its name once and then reached by the
/// host's number for it: a unit keeps one per variable it reads or writes at step rate and passes
/// it to Unit::read and Unit::write. It finds the variable again by itself when the unit's host
/// callback changes or the host no longer knows the number; with a host that binds nothing (or a
/// name the unit lacks) it reads and writes by name, as readInput and writeOutput do, and asks
/// the host again at the next read or write. A unit keeps one per port, so it is kept small.
///
/// The name is the caller's and must live as long as the binding (a string literal does).
class BoundVariable {
public:
  BoundVariable(VariableKind kind, const char* name) : _name(name), _kind(kind) {}

  VariableKind kind() const { return _kind; }
  const char* name() const { return _name; }

private:
  friend class Unit;

  const char* _name;
  /// The number the host gave; negative while there is none.
  VariableHandle _handle = -1;
  VariableKind _kind;
};

} // namespace simulation
} // namespace plugin

#endif
