/*
 * Runs one unit against a fake host that the harness owns. Values given to set() wait in the
 * host's input map, start(), step() or stop() calls the unit, and output() and state() look up
 * what the host then holds. The recorded calls are cleared before each of these three calls but
 * the value maps are not, so an output keeps its value over later steps.
 */
#include "BlockHarness.h"

namespace blocktest {

// Host, delegate and unit are built in this order, each needing the one before. Destruction runs
// in reverse, so remove() is called while the delegate and the host still exist.
BlockHarness::BlockHarness(const Create& create)
    : _host(new NamedValueCallback), _delegate(new plugin::simulation::UnitDelegate(_host.get())),
      _unit(create(*_delegate)) {}

void BlockHarness::Remove::operator()(plugin::simulation::Unit* unit) const {
  if (unit) {
    unit->remove();
  }
}

BlockHarness& BlockHarness::set(const std::string& input, const Variant& value) {
  if (value.isEmpty()) {
    // An erased name and a name never set read alike: the host answers both with an empty Variant.
    _host->inputs.erase(input);
  } else {
    _host->inputs[input] = value;
  }
  return *this;
}

BlockHarness& BlockHarness::set(std::initializer_list<std::pair<std::string, Variant>> values) {
  for (const auto& value : values) {
    set(value.first, value.second);
  }
  return *this;
}

BlockHarness& BlockHarness::clearInputs() {
  _host->inputs.clear();
  return *this;
}

void BlockHarness::forget() { _host->calls.clear(); }

void BlockHarness::start() {
  forget();
  _unit->start();
}

void BlockHarness::step() {
  forget();
  _unit->step();
}

void BlockHarness::stop() {
  forget();
  _unit->stop();
}

BlockHarness::Variant BlockHarness::output(const std::string& name) const {
  const auto found = _host->outputs.find(name);
  return found == _host->outputs.end() ? Variant() : found->second;
}

BlockHarness::Variant BlockHarness::state(const std::string& name) const {
  const auto found = _host->states.find(name);
  return found == _host->states.end() ? Variant() : found->second;
}

std::vector<std::string> BlockHarness::written() const {
  std::vector<std::string> result;
  for (const plugin_test::Call& call : _host->callsOf("writeOutput")) {
    result.push_back(call.arguments.front());
  }
  return result;
}

} // namespace blocktest
