/*
 * Generates the method definitions that forward a widget's named data operations, so that classes
 * with the same two target accessors share one routing. Four macros each produce one shape of
 * method, and the last one applies them to inputs, outputs, state variables and config variables
 * and adds the transaction methods. Each forwarding method asks for its target at the call, so a
 * callback switched between two calls takes effect at the next one. A missing target leads to a
 * skipped call, a default-constructed Variant or false.
 */
#ifndef PLUGIN_GUI_DATAROUTING_H
#define PLUGIN_GUI_DATAROUTING_H

// Defines the 19 data operations of a widget's interface part (`Class`, a UnitInterface or a
// DeviceInterface) over its private simTarget() and guiTarget(), the delegate's current run-time
// and GUI callbacks (either may be null): reads, property getters and setters go to the run-time
// callback; a write goes to the editor first (an undoable edit), then to the run-time side, which
// is then told once that values changed; transactions are the editor's alone.
#define PLUGIN_GUI_ROUTE_WRITE(Class, operation)                                                             \
  void Class::operation(const char* name, const Variant& value) {                                            \
    if (auto* gui = guiTarget()) {                                                                           \
      gui->operation(name, value);                                                                           \
    }                                                                                                        \
    if (auto* sim = simTarget()) {                                                                           \
      sim->operation(name, value);                                                                           \
      sim->setValueChangedAsync();                                                                           \
    }                                                                                                        \
  }
// The return type is qualified because it stands before Class::, where names from the class are
// not yet in scope; inside the body plain Variant is found. The expansion must stand in namespace
// plugin or one nested in it, so that simulation:: resolves. Without a run-time callback the
// result is a default Variant, even if the editor's callback is present.
#define PLUGIN_GUI_ROUTE_READ(Class, operation)                                                              \
  simulation::DataCallback::Variant Class::operation(const char* name) const {                               \
    auto* sim = simTarget();                                                                                 \
    return sim ? sim->operation(name) : Variant();                                                           \
  }
// The operation argument names both the generated method and the one called on the target, so the
// two signatures have to match. The target is held in a local, so the null test and the call use
// the same pointer.
#define PLUGIN_GUI_ROUTE_GETTER(Class, operation)                                                            \
  simulation::DataCallback::Variant Class::operation(const char* name, const char* property) const {         \
    auto* sim = simTarget();                                                                                 \
    return sim ? sim->operation(name, property) : Variant();                                                 \
  }
// A false result is either the run-time callback's own answer or the sign that there is none; the
// caller cannot tell which. Unlike a write, a property change neither reaches the editor nor calls
// setValueChangedAsync.
#define PLUGIN_GUI_ROUTE_SETTER(Class, operation)                                                            \
  bool Class::operation(const char* name, const char* property, const Variant& value) {                      \
    auto* sim = simTarget();                                                                                 \
    return sim ? sim->operation(name, property, value) : false;                                              \
  }
// Expand this once per class, in a source file: the definitions are not inline, so a header
// included by several sources would define them repeatedly. Class must declare all these methods.
// For DeviceInterface, writeInput("speed", v) with both callbacks set runs gui->writeInput,
// sim->writeInput and sim->setValueChangedAsync in that order; with only the editor's callback it
// runs the first alone. The class's own setValueChangedAsync is empty, as each write already sends
// that notice to the run-time callback.
#define PLUGIN_GUI_ROUTE_DATA_OPERATIONS(Class)                                                              \
  PLUGIN_GUI_ROUTE_READ(Class, readInput)                                                                    \
  PLUGIN_GUI_ROUTE_WRITE(Class, writeInput)                                                                  \
  PLUGIN_GUI_ROUTE_GETTER(Class, getInputProperty)                                                           \
  PLUGIN_GUI_ROUTE_SETTER(Class, setInputProperty)                                                           \
  PLUGIN_GUI_ROUTE_READ(Class, readOutput)                                                                   \
  PLUGIN_GUI_ROUTE_WRITE(Class, writeOutput)                                                                 \
  PLUGIN_GUI_ROUTE_GETTER(Class, getOutputProperty)                                                          \
  PLUGIN_GUI_ROUTE_SETTER(Class, setOutputProperty)                                                          \
  PLUGIN_GUI_ROUTE_READ(Class, readStateVariable)                                                            \
  PLUGIN_GUI_ROUTE_WRITE(Class, writeStateVariable)                                                          \
  PLUGIN_GUI_ROUTE_GETTER(Class, getStateVariableProperty)                                                   \
  PLUGIN_GUI_ROUTE_SETTER(Class, setStateVariableProperty)                                                   \
  PLUGIN_GUI_ROUTE_READ(Class, readConfigVariable)                                                           \
  PLUGIN_GUI_ROUTE_WRITE(Class, writeConfigVariable)                                                         \
  PLUGIN_GUI_ROUTE_GETTER(Class, getConfigVariableProperty)                                                  \
  PLUGIN_GUI_ROUTE_SETTER(Class, setConfigVariableProperty)                                                  \
  void Class::beginTransaction(const QString& description) {                                                 \
    if (auto* gui = guiTarget()) {                                                                           \
      gui->beginTransaction(description);                                                                    \
    }                                                                                                        \
  }                                                                                                          \
  void Class::endTransaction() {                                                                             \
    if (auto* gui = guiTarget()) {                                                                           \
      gui->endTransaction();                                                                                 \
    }                                                                                                        \
  }                                                                                                          \
  void Class::setValueChangedAsync() {}

#endif
