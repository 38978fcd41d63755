/*
 * Stands in for a unit's real callback with one that has no unit behind it. Reads give a
 * default-made value without a log entry, while attempts to change something go through a common
 * warning and are then forgotten. The four kinds of variable behave alike, so a macro generates
 * their operations and only the method names and the word in the message differ. The only state is
 * the unit's name, used in the warnings.
 */
#include "morlin/sdf/plugin/DetachedUnitCallback.h"

#include "tessil/Log.h"

namespace morlin {
namespace sdf {
namespace plugin {

// The name is copied, so a later rename of the unit shows in the warnings only after setUnitName.
DetachedUnitCallback::DetachedUnitCallback(const std::string& unitName) : _unitName(unitName) {}

// Logs one warning per dropped call. The kind of variable comes as a message, not as plain text,
// and fills %1; the variable's name fills %2 and the stored unit name %3.
void DetachedUnitCallback::dropped(const tyk::core::Message& what, const char* name) const {
  tessil::Log::singleton() << tessil::Log::Warning
                           << TYK_MESSAGE(
                                  "morlin::sdf::plugin::DetachedUnitCallback",
                                  "The %1 \"%2\" of unit \"%3\" is not written: the unit is not part of a "
                                  "diagram.")
                                  .arg(what)
                                  .arg(name)
                                  .arg(_unitName)
                           << '\n';
}

// Each use defines four methods for one kind of variable. The first four arguments are method
// names; the last is the message for the kind, used only where a change is dropped. For example,
// setInputProperty("gain", "visible", v) logs that the input "gain" is not written and returns
// false; the property's name does not appear in the log.
#define MORLIN_DETACHED_OPERATIONS(read, write, getProperty, setProperty, what)                              \
  DetachedUnitCallback::Variant DetachedUnitCallback::read(const char*) const { return Variant(); }          \
  void DetachedUnitCallback::write(const char* name, const Variant&) { dropped(what, name); }                \
  DetachedUnitCallback::Variant DetachedUnitCallback::getProperty(const char*, const char*) const {          \
    return Variant();                                                                                        \
  }                                                                                                          \
  bool DetachedUnitCallback::setProperty(const char* name, const char*, const Variant&) {                    \
    dropped(what, name);                                                                                     \
    return false;                                                                                            \
  }

// The kind of variable is a word of the message, translated with it.
MORLIN_DETACHED_OPERATIONS(readInput, writeInput, getInputProperty, setInputProperty,
                           TYK_MESSAGE("morlin::sdf::plugin::DetachedUnitCallback", "input"))
MORLIN_DETACHED_OPERATIONS(readOutput, writeOutput, getOutputProperty, setOutputProperty,
                           TYK_MESSAGE("morlin::sdf::plugin::DetachedUnitCallback", "output"))
MORLIN_DETACHED_OPERATIONS(readStateVariable, writeStateVariable, getStateVariableProperty,
                           setStateVariableProperty,
                           TYK_MESSAGE("morlin::sdf::plugin::DetachedUnitCallback", "state variable"))
MORLIN_DETACHED_OPERATIONS(readConfigVariable, writeConfigVariable, getConfigVariableProperty,
                           setConfigVariableProperty,
                           TYK_MESSAGE("morlin::sdf::plugin::DetachedUnitCallback", "configuration variable"))

#undef MORLIN_DETACHED_OPERATIONS

void DetachedUnitCallback::beginTransaction(const QString&) {}
// Nothing is recorded between begin and end, so the two calls need not be paired here.
void DetachedUnitCallback::endTransaction() {}
void DetachedUnitCallback::setValueChangedAsync() {}

// The size calls keep no count, so a deregistration without an earlier registration has no effect
// either. They are silent, unlike the writes, as no value is lost.
void DetachedUnitCallback::registerInputBufferSize(const char*, unsigned int) {}
void DetachedUnitCallback::registerOutputBufferSize(const char*, unsigned int) {}
void DetachedUnitCallback::registerStateVariableBufferSize(const char*, unsigned int) {}
void DetachedUnitCallback::registerConfigVariableBufferSize(const char*, unsigned int) {}
void DetachedUnitCallback::deregisterInputBufferSize(const char*, unsigned int) {}
void DetachedUnitCallback::deregisterOutputBufferSize(const char*, unsigned int) {}
void DetachedUnitCallback::deregisterStateVariableBufferSize(const char*, unsigned int) {}
void DetachedUnitCallback::deregisterConfigVariableBufferSize(const char*, unsigned int) {}
// Gives a literal, not null, so callers can use it as a C string; it lives as long as the program
// and must not be freed.
const char* DetachedUnitCallback::basePath() const { return ""; }

::plugin::simulation::DeviceCallback* DetachedUnitCallback::getDeviceCallback() const { return nullptr; }
// A literal here too, so the pointer stays valid after this object is gone.
const char* DetachedUnitCallback::getVariantName() const { return ""; }
// Answers false whatever the unit's real window state is.
bool DetachedUnitCallback::isGuiVisible() const { return false; }

} // namespace plugin
} // namespace sdf
} // namespace morlin
