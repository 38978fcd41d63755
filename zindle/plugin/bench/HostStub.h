/*
 * Supplies hosts that do next to nothing, so a benchmark built on them measures the code that
 * calls the host. A template implements the data operations over a callback interface given as its
 * base, which lets one body serve both the run-time and the GUI interface. Inputs, outputs, state
 * and config variables all share a single value and names are ignored, so a write to one is seen
 * by a read of any other. The run-time host adds empty buffer registration and fixed answers.
 * Nothing here locks, so a stub belongs to one thread at a time.
 */
#ifndef PLUGIN_BENCH_HOSTSTUB_H
#define PLUGIN_BENCH_HOSTSTUB_H

#include "plugin/simulation/UnitCallback.h"

namespace plugin_bench {

/// The least a host can do with the data operations: hand back one stored value, keep the last
/// written one.
template <class Base> class DataHostStub : public Base {
public:
  // Needed because unqualified names are not looked up in a base that depends on a template
  // parameter.
  typedef tyk::core::variant::Variant Variant;

  Variant readInput(const char*) const override { return value; }
  void writeInput(const char*, const Variant& v) override { value = v; }
  Variant getInputProperty(const char*, const char*) const override { return value; }
  // Reports success without storing anything; the matching getter goes on returning the shared
  // value.
  bool setInputProperty(const char*, const char*, const Variant&) override { return true; }
  Variant readOutput(const char*) const override { return value; }
  void writeOutput(const char*, const Variant& v) override { value = v; }
  Variant getOutputProperty(const char*, const char*) const override { return value; }
  bool setOutputProperty(const char*, const char*, const Variant&) override { return true; }
  Variant readStateVariable(const char*) const override { return value; }
  void writeStateVariable(const char*, const Variant& v) override { value = v; }
  Variant getStateVariableProperty(const char*, const char*) const override { return value; }
  bool setStateVariableProperty(const char*, const char*, const Variant&) override { return true; }
  Variant readConfigVariable(const char*) const override { return value; }
  void writeConfigVariable(const char*, const Variant& v) override { value = v; }
  Variant getConfigVariableProperty(const char*, const char*) const override { return value; }
  bool setConfigVariableProperty(const char*, const char*, const Variant&) override { return true; }
  void beginTransaction(const QString&) override {}
  void endTransaction() override {}
  void setValueChangedAsync() override {}

  // Starts as a float, so a read before the first write already gives a non-empty value.
  Variant value = Variant(1.0f);
};

/// A run-time host that keeps no histories and belongs to no device.
class HostStub : public DataHostStub<plugin::simulation::UnitCallback> {
public:
  void registerInputBufferSize(const char*, unsigned int) override {}
  void registerOutputBufferSize(const char*, unsigned int) override {}
  void registerStateVariableBufferSize(const char*, unsigned int) override {}
  void registerConfigVariableBufferSize(const char*, unsigned int) override {}
  void deregisterInputBufferSize(const char*, unsigned int) override {}
  void deregisterOutputBufferSize(const char*, unsigned int) override {}
  void deregisterStateVariableBufferSize(const char*, unsigned int) override {}
  void deregisterConfigVariableBufferSize(const char*, unsigned int) override {}
  const char* basePath() const override { return ""; }
  // Callers get null here, while the text getters give an empty string.
  plugin::simulation::DeviceCallback* getDeviceCallback() const override { return nullptr; }
  const char* getVariantName() const override { return ""; }
  bool isGuiVisible() const override { return false; }
};

} // namespace plugin_bench

#endif
