#ifndef PLUGIN_SIMULATION_DATAFORWARDING_H
#define PLUGIN_SIMULATION_DATAFORWARDING_H

// Defines the 19 data operations of `Class` (a Unit or a Device) as forwarders to its private
// host(), the delegate's current callback. Both classes must declare the operations themselves,
// in their own slot order, so only the definitions are shared.
#define PLUGIN_SIMULATION_FORWARD_DATA_OPERATIONS(Class)                                                     \
  DataCallback::Variant Class::readInput(const char* name) const { return host().readInput(name); }          \
  void Class::writeInput(const char* name, const Variant& value) { host().writeInput(name, value); }         \
  DataCallback::Variant Class::getInputProperty(const char* name, const char* property) const {              \
    return host().getInputProperty(name, property);                                                          \
  }                                                                                                          \
  bool Class::setInputProperty(const char* name, const char* property, const Variant& value) {               \
    return host().setInputProperty(name, property, value);                                                   \
  }                                                                                                          \
  DataCallback::Variant Class::readOutput(const char* name) const { return host().readOutput(name); }        \
  void Class::writeOutput(const char* name, const Variant& value) { host().writeOutput(name, value); }       \
  DataCallback::Variant Class::getOutputProperty(const char* name, const char* property) const {             \
    return host().getOutputProperty(name, property);                                                         \
  }                                                                                                          \
  bool Class::setOutputProperty(const char* name, const char* property, const Variant& value) {              \
    return host().setOutputProperty(name, property, value);                                                  \
  }                                                                                                          \
  DataCallback::Variant Class::readStateVariable(const char* name) const {                                   \
    return host().readStateVariable(name);                                                                   \
  }                                                                                                          \
  void Class::writeStateVariable(const char* name, const Variant& value) {                                   \
    host().writeStateVariable(name, value);                                                                  \
  }                                                                                                          \
  DataCallback::Variant Class::getStateVariableProperty(const char* name, const char* property) const {      \
    return host().getStateVariableProperty(name, property);                                                  \
  }                                                                                                          \
  bool Class::setStateVariableProperty(const char* name, const char* property, const Variant& value) {       \
    return host().setStateVariableProperty(name, property, value);                                           \
  }                                                                                                          \
  DataCallback::Variant Class::readConfigVariable(const char* name) const {                                  \
    return host().readConfigVariable(name);                                                                  \
  }                                                                                                          \
  void Class::writeConfigVariable(const char* name, const Variant& value) {                                  \
    host().writeConfigVariable(name, value);                                                                 \
  }                                                                                                          \
  DataCallback::Variant Class::getConfigVariableProperty(const char* name, const char* property) const {     \
    return host().getConfigVariableProperty(name, property);                                                 \
  }                                                                                                          \
  bool Class::setConfigVariableProperty(const char* name, const char* property, const Variant& value) {      \
    return host().setConfigVariableProperty(name, property, value);                                          \
  }                                                                                                          \
  void Class::beginTransaction(const QString& description) { host().beginTransaction(description); }         \
  void Class::endTransaction() { host().endTransaction(); }                                                  \
  void Class::setValueChangedAsync() { host().setValueChangedAsync(); }

#endif
