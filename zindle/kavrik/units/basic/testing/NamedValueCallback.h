#ifndef KAVRIK_UNITS_BASIC_TESTING_NAMEDVALUECALLBACK_H
#define KAVRIK_UNITS_BASIC_TESTING_NAMEDVALUECALLBACK_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FakeUnitCallback.h"
#include "tyk/core/variant/Variant.h"

namespace kavrik_test {

/// A unit callback holding named input values; records every output write in order.
class NamedValueCallback : public plugin_test::FakeUnitCallback {
public:
  Variant readInput(const char* name) const override {
    auto it = inputs.find(name);
    return it == inputs.end() ? Variant() : it->second;
  }
  void writeOutput(const char* name, const Variant& value) override { writes.emplace_back(name, value); }

  void set(const std::string& name, const Variant& value) { inputs[name] = value; }
  /// The value last written to an output; empty when none was.
  Variant output(const std::string& name) const {
    for (auto it = writes.rbegin(); it != writes.rend(); ++it) {
      if (it->first == name) {
        return it->second;
      }
    }
    return Variant();
  }

  std::map<std::string, Variant> inputs;
  std::vector<std::pair<std::string, Variant>> writes;
};

} // namespace kavrik_test

#endif
