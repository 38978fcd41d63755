#ifndef MORLIN_SDF_PLUGIN_DETACHEDUNITCALLBACK_H
#define MORLIN_SDF_PLUGIN_DETACHEDUNITCALLBACK_H

#include <string>

// Before this folder's namespace morlin::sdf::plugin opens (see UnitDelegateImpl.h).
#include "morlin/sdf/model/Actor.h"
#include "plugin/simulation/UnitCallback.h"
#include "tyk/core/Message.h"

namespace morlin {
namespace sdf {
namespace plugin {

/// What a unit widget talks to while its unit is out of its diagram (removed, or put back during a
/// run before the run made its session): reads answer empty, writes and property changes are
/// dropped with a Warning naming the unit, and history sizes are ignored.
class DetachedUnitCallback : public ::plugin::simulation::UnitCallback {
public:
  explicit DetachedUnitCallback(const std::string& unitName);

  void setUnitName(const std::string& unitName) { _unitName = unitName; }

  Variant readInput(const char* name) const override;
  void writeInput(const char* name, const Variant& value) override;
  Variant getInputProperty(const char* name, const char* property) const override;
  bool setInputProperty(const char* name, const char* property, const Variant& value) override;
  Variant readOutput(const char* name) const override;
  void writeOutput(const char* name, const Variant& value) override;
  Variant getOutputProperty(const char* name, const char* property) const override;
  bool setOutputProperty(const char* name, const char* property, const Variant& value) override;
  Variant readStateVariable(const char* name) const override;
  void writeStateVariable(const char* name, const Variant& value) override;
  Variant getStateVariableProperty(const char* name, const char* property) const override;
  bool setStateVariableProperty(const char* name, const char* property, const Variant& value) override;
  Variant readConfigVariable(const char* name) const override;
  void writeConfigVariable(const char* name, const Variant& value) override;
  Variant getConfigVariableProperty(const char* name, const char* property) const override;
  bool setConfigVariableProperty(const char* name, const char* property, const Variant& value) override;
  void beginTransaction(const QString& description) override;
  void endTransaction() override;
  void setValueChangedAsync() override;

  void registerInputBufferSize(const char* name, unsigned int size) override;
  void registerOutputBufferSize(const char* name, unsigned int size) override;
  void registerStateVariableBufferSize(const char* name, unsigned int size) override;
  void registerConfigVariableBufferSize(const char* name, unsigned int size) override;
  void deregisterInputBufferSize(const char* name, unsigned int size) override;
  void deregisterOutputBufferSize(const char* name, unsigned int size) override;
  void deregisterStateVariableBufferSize(const char* name, unsigned int size) override;
  void deregisterConfigVariableBufferSize(const char* name, unsigned int size) override;
  const char* basePath() const override;

  ::plugin::simulation::DeviceCallback* getDeviceCallback() const override;
  const char* getVariantName() const override;
  bool isGuiVisible() const override;

private:
  void dropped(const tyk::core::Message& what, const char* name) const;

  std::string _unitName;
};

} // namespace plugin
} // namespace sdf
} // namespace morlin

#endif
