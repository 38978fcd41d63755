/*
 * Stands in for a device's host with fixed answers: each method first records its call in the
 * shared list and then returns a constant or points the caller at arrays inside the fake. The
 * caller owns none of those arrays, and they live as long as the fake does.
 */
#ifndef PLUGIN_TESTS_FAKEDEVICECALLBACK_H
#define PLUGIN_TESTS_FAKEDEVICECALLBACK_H

#include "RecordingCallback.h"
#include "plugin/simulation/DeviceCallback.h"

namespace plugin_test {

/// A fake host callback for one device; hands out fixed name arrays.
class FakeDeviceCallback : public RecordingCallback<plugin::simulation::DeviceCallback> {
public:
  DeviceCallback* getParent() const override {
    record("getParent", {}, Variant());
    return nullptr;
  }
  bool connect() override {
    record("connect", {}, Variant());
    return true;
  }
  bool disconnect() override {
    record("disconnect", {}, Variant());
    return true;
  }
  void connected() override { record("connected", {}, Variant()); }
  void disconnected() override { record("disconnected", {}, Variant()); }
  // The role is recorded as its number, the posted value unchanged beside it.
  void postMessage(plugin::plugin::DataRole role, const Variant& value) override {
    record("postMessage", {std::to_string(role)}, value);
  }
  bool hasActorVariant(const char* name) const override {
    record("hasActorVariant", {text(name)}, Variant());
    return true;
  }
  // All three pointers must be valid, as they are written without a check. Names and type ids run
  // in parallel: entry 0 of one belongs to entry 0 of the other.
  void getActorVariants(char*** names, char*** typeIds, int* count) const override {
    record("getActorVariants", {}, Variant());
    *names = variantNames;
    *typeIds = variantTypeIds;
    *count = 2;
  }
  int getActorVariantGlobalUseCount(const char* name) const override {
    record("getActorVariantGlobalUseCount", {text(name)}, Variant());
    return 3;
  }
  // Says yes to any name, even one that getInputs() does not list; hasOutput() and
  // hasActorVariant() do likewise.
  bool hasInput(const char* name) const override {
    record("hasInput", {text(name)}, Variant());
    return true;
  }
  void getInputs(char*** names, int* count) const override {
    record("getInputs", {}, Variant());
    *names = inputNames;
    *count = 1;
  }
  bool hasOutput(const char* name) const override {
    record("hasOutput", {text(name)}, Variant());
    return true;
  }
  void getOutputs(char*** names, int* count) const override {
    record("getOutputs", {}, Variant());
    *names = outputNames;
    *count = 1;
  }

  // Mutable because const getters hand these arrays out as char***, which a const member would not
  // allow. Each size counts the closing zero: the 15 characters of typeB need 16.
  mutable char variantA[2] = "a";
  mutable char variantB[2] = "b";
  mutable char typeA[16] = "TYK GmbH Motor";
  mutable char typeB[16] = "TYK GmbH Bumper";
  mutable char input[3] = "in";
  mutable char output[4] = "out";
  mutable char* variantNames[2] = {variantA, variantB};
  mutable char* variantTypeIds[2] = {typeA, typeB};
  mutable char* inputNames[1] = {input};
  mutable char* outputNames[1] = {output};
};

} // namespace plugin_test

#endif
