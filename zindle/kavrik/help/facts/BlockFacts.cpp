#include "BlockFacts.h"

#include <cstdint>
#include <exception>
#include <iomanip>
#include <sstream>
#include <typeinfo>

#include "FakeDeviceCallback.h"
#include "FakeUnitCallback.h"

namespace kavrik {
namespace help {

namespace {

typedef tyk::core::variant::Variant Variant;

/// A host that answers reads with the values a run starts with, keeps what the block writes, and
/// notes every input and state variable read, split at the moment the first step begins.
class StartingHost : public plugin_test::FakeUnitCallback {
public:
  StartingHost(const BlockValues& values) {
    for (const auto& input : values.inputs) {
      _inputs[input.first] = input.second;
    }
    for (const auto& state : values.states) {
      _states[state.first] = state.second;
    }
    reply = Variant();
    _device.reply = Variant();
    // Blocks of a device reach their device through it; the fake answers every read with nothing.
    deviceCallback = &_device;
  }

  Variant readInput(const char* name) const override {
    note(_inputsRead, name);
    const auto found = _inputs.find(plugin_test::text(name));
    return found != _inputs.end() ? found->second : Variant();
  }
  Variant readStateVariable(const char* name) const override {
    note(_statesRead, name);
    const auto found = _states.find(plugin_test::text(name));
    return found != _states.end() ? found->second : Variant();
  }
  void writeStateVariable(const char* name, const Variant& value) override {
    _states[plugin_test::text(name)] = value;
  }
  void writeOutput(const char*, const Variant&) override {}

  /// From now on reads count as reads of a step.
  void stepping() { _stepping = true; }
  /// Sets every switch input (a bool input that is false) to true: a block that reads an input
  /// only while a switch such as `restart` is on reads it in those steps. False when there is none.
  bool switchOn() {
    bool any = false;
    for (auto& input : _inputs) {
      if (!input.second.isEmpty() && input.second.type() == typeid(bool) && !input.second.toBool()) {
        input.second = Variant(true);
        any = true;
      }
    }
    return any;
  }

  std::set<std::string> startOnly(const std::set<std::string> (&read)[2]) const {
    std::set<std::string> result;
    for (const std::string& name : read[0]) {
      if (!read[1].count(name)) {
        result.insert(name);
      }
    }
    return result;
  }
  std::set<std::string> startOnlyInputs() const { return startOnly(_inputsRead); }
  std::set<std::string> startOnlyStates() const { return startOnly(_statesRead); }

private:
  void note(std::set<std::string> (&read)[2], const char* name) const {
    read[_stepping ? 1 : 0].insert(plugin_test::text(name));
  }

  std::map<std::string, Variant> _inputs;
  std::map<std::string, Variant> _states;
  mutable std::set<std::string> _inputsRead[2];
  mutable std::set<std::string> _statesRead[2];
  bool _stepping = false;
  mutable plugin_test::FakeDeviceCallback _device;
};

std::string jsonText(const std::string& text) {
  std::ostringstream out;
  out << '"';
  for (const unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out << '\\' << c;
    } else if (c < 0x20) {
      out << "\\u" << std::hex << std::setw(4) << std::setfill('0') << static_cast<int>(c) << std::dec;
    } else {
      out << c;
    }
  }
  out << '"';
  return out.str();
}

std::string jsonList(const std::set<std::string>& names) {
  std::string out = "[";
  for (const std::string& name : names) {
    out += (out.size() > 1 ? ", " : "") + jsonText(name);
  }
  return out + "]";
}

} // namespace

std::pair<std::string, std::string> describeValue(const Variant& value) {
  if (value.isEmpty()) {
    return {"empty", ""};
  }
  const std::type_info& kind = value.type();
  if (kind == typeid(bool)) {
    return {"bool", value.toBool() ? "true" : "false"};
  }
  if (kind == typeid(float) || kind == typeid(double) || kind == typeid(int) ||
      kind == typeid(unsigned int) || kind == typeid(std::int16_t) || kind == typeid(std::int64_t) ||
      kind == typeid(std::uint64_t)) {
    return {"number", value.toString()};
  }
  if (kind == typeid(std::string)) {
    return {"text", value.toString()};
  }
  // A value of another kind (a pose, a path, an image): its text where it has one.
  bool ok = false;
  const std::string text = value.toString(&ok);
  return {"other", ok ? text : std::string()};
}

BlockFacts readBlockFacts(const std::string& typeId, const BlockValues& values, const MakeUnit& make,
                          const std::function<void(plugin::simulation::Unit*)>& remove, int steps) {
  BlockFacts facts;
  facts.typeId = typeId;
  for (const auto& input : values.inputs) {
    facts.unconnected[input.first] = describeValue(input.second);
  }
  StartingHost host(values);
  plugin::simulation::UnitDelegate delegate(&host);
  plugin::simulation::Unit* unit = nullptr;
  try {
    unit = make(delegate);
  } catch (const std::exception& e) {
    facts.problem = std::string("making the block failed: ") + e.what();
    return facts;
  }
  if (!unit) {
    facts.problem = "the plug-in made no block of this type";
    return facts;
  }
  facts.made = true;
  facts.everyCycle = unit->behavior() == plugin::simulation::STEP_EVERY_CYCLE;
  try {
    unit->start();
    host.stepping();
    for (int i = 0; i < steps; ++i) {
      unit->step();
    }
    // Then with its switches on, so that what it reads only on a switch counts as read in a step.
    if (host.switchOn()) {
      for (int i = 0; i < steps; ++i) {
        unit->step();
      }
    }
    unit->stop();
  } catch (const std::exception& e) {
    // A block that refuses to run without its peripheral still tells what it read until then.
    facts.problem = std::string("the run stopped: ") + e.what();
  }
  try {
    unit->cleanup();
  } catch (const std::exception&) {
  }
  facts.startOnlyInputs = host.startOnlyInputs();
  facts.startOnlyStates = host.startOnlyStates();
  if (remove) {
    remove(unit);
  } else {
    delete unit;
  }
  return facts;
}

void writeJson(std::ostream& out, const std::vector<BlockFacts>& facts) {
  out << "{\n";
  for (std::size_t i = 0; i < facts.size(); ++i) {
    const BlockFacts& f = facts[i];
    out << "  " << jsonText(f.typeId) << ": {\"made\": " << (f.made ? "true" : "false")
        << ", \"runs\": " << jsonText(f.everyCycle ? "cycle" : "change")
        << ", \"dialog\": " << (f.dialog ? "true" : "false")
        << ", \"startOnlyInputs\": " << jsonList(f.startOnlyInputs)
        << ", \"startOnlyStates\": " << jsonList(f.startOnlyStates) << ", \"unconnected\": {";
    bool first = true;
    for (const auto& input : f.unconnected) {
      out << (first ? "" : ", ") << jsonText(input.first) << ": [" << jsonText(input.second.first) << ", "
          << jsonText(input.second.second) << "]";
      first = false;
    }
    out << "}, \"problem\": " << jsonText(f.problem) << "}" << (i + 1 < facts.size() ? "," : "") << "\n";
  }
  out << "}\n";
}

} // namespace help
} // namespace kavrik
