#ifndef KAVRIK_UNITS_TESTS_NAMEDVALUECALLBACK_H
#define KAVRIK_UNITS_TESTS_NAMEDVALUECALLBACK_H

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FakeUnitCallback.h"

namespace blocktest {

/// A fake host for one block that keeps its variables by name: reads of inputs answer `inputs`
/// (an empty value for a name it does not hold), writes of outputs and state variables land in
/// `outputs` and `states`, which the matching reads answer. Every call is recorded in `calls` while
/// `recording` is true; benchmarks turn it off, and then a read or a write of a variable the host
/// already holds allocates nothing. While `binds` is true it also binds every variable a block asks
/// it to and answers the bound reads and writes from the same maps, recorded as "readBound" and
/// "writeBound" with the variable's name: a block that still goes by name shows its by-name calls.
class NamedValueCallback : public plugin_test::FakeUnitCallback {
public:
  Variant readInput(const char* name) const override;
  Variant readOutput(const char* name) const override;
  void writeOutput(const char* name, const Variant& value) override;
  Variant readStateVariable(const char* name) const override;
  void writeStateVariable(const char* name, const Variant& value) override;
  plugin::simulation::VariableHandle bindVariable(plugin::simulation::VariableKind kind,
                                                  const char* name) override;
  Variant readBound(plugin::simulation::VariableHandle handle, bool& known) const override;
  bool writeBound(plugin::simulation::VariableHandle handle, const Variant& value) override;

  /// The recorded calls of one operation ("readInput", "writeOutput", ...), in order.
  std::vector<plugin_test::Call> callsOf(const std::string& operation) const;
  /// The names the recorded calls of one operation used, each once.
  std::set<std::string> namesOf(const std::string& operation) const;
  /// The recorded reads and writes of inputs, outputs and state variables by name.
  std::vector<plugin_test::Call> callsByName() const;

  std::map<std::string, Variant> inputs;
  std::map<std::string, Variant> outputs;
  std::map<std::string, Variant> states;
  bool recording = true;
  bool binds = false;

private:
  void note(const char* operation, const char* name, const Variant& value) const;
  /// The map of a kind of variable.
  std::map<std::string, Variant>& values(plugin::simulation::VariableKind kind);
  const std::map<std::string, Variant>& values(plugin::simulation::VariableKind kind) const;

  /// The variables bound, by their number.
  std::vector<std::pair<plugin::simulation::VariableKind, std::string>> _bound;
};

} // namespace blocktest

#endif
