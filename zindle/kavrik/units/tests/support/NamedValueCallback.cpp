/*
 * Plays the host of a unit with three maps of named values, one each for inputs, outputs and state
 * variables. By-name calls go straight to their map; bound calls first turn a handle into a kind
 * and a name, then use the same maps, so both ways see the same values. Reads and writes pass
 * through note() first, which records them when recording is on. Binding has to come before bound
 * access, and both need binds to be true.
 */
#include "NamedValueCallback.h"

namespace blocktest {

namespace {

typedef std::map<std::string, NamedValueCallback::Variant> Values;

/// The name as a key, in a buffer that keeps its capacity, so that a lookup allocates nothing once
/// the longest name was seen.
const std::string& key(const char* name) {
  // One buffer serves the whole thread, so the returned reference holds the name only until the
  // next key() call. lookup() and store() use it within a single find and do not keep it.
  static thread_local std::string buffer;
  // A null name becomes an ordinary key, since assigning a null pointer to a string is undefined.
  buffer.assign(name ? name : "<null>");
  return buffer;
}

NamedValueCallback::Variant lookup(const Values& values, const char* name) {
  const auto found = values.find(key(name));
  return found == values.end() ? NamedValueCallback::Variant() : found->second;
}

void store(Values& values, const char* name, const NamedValueCallback::Variant& value) {
  const auto found = values.find(key(name));
  // A name already present is assigned in place, which needs no new map node or key string. The
  // key of a new entry comes from plugin_test::text(), which must yield the same string as key()
  // or later lookups would miss the entry.
  if (found != values.end()) {
    found->second = value;
  } else {
    values.emplace(plugin_test::text(name), value);
  }
}

} // namespace

void NamedValueCallback::note(const char* operation, const char* name, const Variant& value) const {
  // The flag is tested before the argument list is built, so that with recording off no strings
  // are created here.
  if (recording) {
    record(operation, {plugin_test::text(name)}, value);
  }
}

NamedValueCallback::Variant NamedValueCallback::readInput(const char* name) const {
  // Noted before the lookup, so a read of a name the host does not hold is recorded too.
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

std::map<std::string, NamedValueCallback::Variant>&
NamedValueCallback::values(plugin::simulation::VariableKind kind) {
  // Reuses the choice made by the const overload. Casting const away is valid because this
  // overload runs on a non-const object, whose maps are not const.
  return const_cast<Values&>(static_cast<const NamedValueCallback*>(this)->values(kind));
}

const std::map<std::string, NamedValueCallback::Variant>&
NamedValueCallback::values(plugin::simulation::VariableKind kind) const {
  // A kind that is neither input nor output falls through to the state variables.
  return kind == plugin::simulation::INPUT_VARIABLE    ? inputs
         : kind == plugin::simulation::OUTPUT_VARIABLE ? outputs
                                                       : states;
}

plugin::simulation::VariableHandle NamedValueCallback::bindVariable(plugin::simulation::VariableKind kind,
                                                                    const char* name) {
  if (!binds || !name) {
    // -1 fails the range test in readBound() and writeBound(), so a refused binding cannot reach a
    // variable.
    return -1;
  }
  note("bindVariable", name, Variant());
  // The handle is the index of the new entry: the first binding gives 0, the third gives 2.
  // Binding the same variable twice gives two handles that lead to the same map entry.
  _bound.emplace_back(kind, name);
  return static_cast<plugin::simulation::VariableHandle>(_bound.size() - 1);
}

NamedValueCallback::Variant NamedValueCallback::readBound(plugin::simulation::VariableHandle handle,
                                                          bool& known) const {
  // Handles given out earlier become unknown while binds is false. The flag also lets the caller
  // tell an unknown handle from a bound variable whose value is empty.
  known = binds && handle >= 0 && static_cast<std::size_t>(handle) < _bound.size();
  if (!known) {
    return Variant();
  }
  const auto& bound = _bound[static_cast<std::size_t>(handle)];
  note("readBound", bound.second.c_str(), Variant());
  // The map is searched at each read, so a value set after the binding is seen.
  return lookup(values(bound.first), bound.second.c_str());
}

bool NamedValueCallback::writeBound(plugin::simulation::VariableHandle handle, const Variant& value) {
  if (!binds || handle < 0 || static_cast<std::size_t>(handle) >= _bound.size()) {
    return false;
  }
  const auto& bound = _bound[static_cast<std::size_t>(handle)];
  note("writeBound", bound.second.c_str(), value);
  store(values(bound.first), bound.second.c_str(), value);
  return true;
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

std::vector<plugin_test::Call> NamedValueCallback::callsByName() const {
  // Bound calls are left out on purpose of the set: a unit that reaches its variables only through
  // handles gives an empty result here.
  static const std::set<std::string> byName = {"readInput",   "writeInput",        "readOutput",
                                               "writeOutput", "readStateVariable", "writeStateVariable"};
  std::vector<plugin_test::Call> result;
  for (const plugin_test::Call& call : calls) {
    if (byName.count(call.operation)) {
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
