#include "NamedValueCallback.h"

namespace blocktest {

namespace {

typedef std::map<std::string, NamedValueCallback::Variant> Values;

/// The name as a key, in a buffer that keeps its capacity, so that a lookup allocates nothing once
/// the longest name was seen.
const std::string& key(const char* name) {
  static thread_local std::string buffer;
  buffer.assign(name ? name : "<null>");
  return buffer;
}

NamedValueCallback::Variant lookup(const Values& values, const char* name) {
  const auto found = values.find(key(name));
  return found == values.end() ? NamedValueCallback::Variant() : found->second;
}

void store(Values& values, const char* name, const NamedValueCallback::Variant& value) {
  const auto found = values.find(key(name));
  if (found != values.end()) {
    found->second = value;
  } else {
    values.emplace(plugin_test::text(name), value);
  }
}

} // namespace

void NamedValueCallback::note(const char* operation, const char* name, const Variant& value) const {
  if (recording) {
    record(operation, {plugin_test::text(name)}, value);
  }
}

NamedValueCallback::Variant NamedValueCallback::readInput(const char* name) const {
  note("readInput", name, Variant());
  return lookup(inputs, name);
}

NamedValueCallback::Variant NamedValueCallback::readOutput(const char* name) const {
  note("readOutput", name, Variant());
  return lookup(outputs, name);
}

void NamedValueCallback::writeOutput(const char* name, const Variant& value) {
  note("writeOutput", name, value);
  store(outputs, name, value);
}

NamedValueCallback::Variant NamedValueCallback::readStateVariable(const char* name) const {
  note("readStateVariable", name, Variant());
  return lookup(states, name);
}

void NamedValueCallback::writeStateVariable(const char* name, const Variant& value) {
  note("writeStateVariable", name, value);
  store(states, name, value);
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
