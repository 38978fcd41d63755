#include "NamedValueCallback.h"

namespace blocktest {

namespace {

NamedValueCallback::Variant lookup(const std::map<std::string, NamedValueCallback::Variant>& values,
                                   const char* name) {
  const auto found = values.find(plugin_test::text(name));
  return found == values.end() ? NamedValueCallback::Variant() : found->second;
}

} // namespace

NamedValueCallback::Variant NamedValueCallback::readInput(const char* name) const {
  record("readInput", {plugin_test::text(name)}, Variant());
  return lookup(inputs, name);
}

NamedValueCallback::Variant NamedValueCallback::readOutput(const char* name) const {
  record("readOutput", {plugin_test::text(name)}, Variant());
  return lookup(outputs, name);
}

void NamedValueCallback::writeOutput(const char* name, const Variant& value) {
  record("writeOutput", {plugin_test::text(name)}, value);
  outputs[plugin_test::text(name)] = value;
}

NamedValueCallback::Variant NamedValueCallback::readStateVariable(const char* name) const {
  record("readStateVariable", {plugin_test::text(name)}, Variant());
  return lookup(states, name);
}

void NamedValueCallback::writeStateVariable(const char* name, const Variant& value) {
  record("writeStateVariable", {plugin_test::text(name)}, value);
  states[plugin_test::text(name)] = value;
}

std::vector<plugin_test::Call> NamedValueCallback::callsOf(const std::string& operation) const {
  std::vector<plugin_test::Call> result;
  for (const plugin_test::Call& call : calls) {
    if (call.operation == operation) {
      result.push_back(call);
    }
  }
  return result;
}

std::set<std::string> NamedValueCallback::namesOf(const std::string& operation) const {
  std::set<std::string> result;
  for (const plugin_test::Call& call : callsOf(operation)) {
    if (!call.arguments.empty()) {
      result.insert(call.arguments.front());
    }
  }
  return result;
}

} // namespace blocktest
