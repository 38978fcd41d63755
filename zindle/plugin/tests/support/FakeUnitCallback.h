/*
 * Stands in for a unit's host: it records each call and answers from public fields that a test
 * sets beforehand, on top of the data operations it inherits.
 */
#ifndef PLUGIN_TESTS_FAKEUNITCALLBACK_H
#define PLUGIN_TESTS_FAKEUNITCALLBACK_H

#include "RecordingCallback.h"
#include "plugin/simulation/UnitCallback.h"

namespace plugin_test {

/// A fake host callback for one unit.
class FakeUnitCallback : public RecordingCallback<plugin::simulation::UnitCallback> {
public:
  plugin::simulation::DeviceCallback* getDeviceCallback() const override {
    record("getDeviceCallback", {}, Variant());
    return deviceCallback;
  }
  const char* getVariantName() const override {
    record("getVariantName", {}, Variant());
    return variantName;
  }
  bool isGuiVisible() const override {
    record("isGuiVisible", {}, Variant());
    return guiVisible;
  }
  // The parameter hides the helper text(), so null is recorded as an empty text here, not as
  // "<null>".
  void reportLine(const char* text, bool error) override {
    record("reportLine", {text ? text : ""}, Variant::fromBool(error));
  }

  plugin::simulation::DeviceCallback* deviceCallback = nullptr;
  const char* variantName = "variant";
  bool guiVisible = true;
};

} // namespace plugin_test

#endif
