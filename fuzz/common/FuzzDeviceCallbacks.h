#ifndef FUZZ_COMMON_FUZZDEVICECALLBACKS_H
#define FUZZ_COMMON_FUZZDEVICECALLBACKS_H

// Both sides of a device widget's host for fuzz targets: every read and every direct request
// answers a value that `Make` builds from the input bytes. Include after FuzzBytes.h, with the
// plug-in test support folder on the include path.
#include "FakeDeviceCallback.h"
#include "FuzzBytes.h"
#include "RecordingGuiCallback.h"
#include "tyk/core/variant/Variant.h"

namespace fuzz {

typedef tyk::core::variant::Variant (*MakeValue)(FuzzBytes& bytes);

/// The run-time side: every read answers a value made from the bytes.
template <MakeValue Make> class BytesDeviceHost : public plugin_test::FakeDeviceCallback {
public:
  explicit BytesDeviceHost(FuzzBytes& bytes) : _bytes(bytes) {}
  Variant readInput(const char*) const override { return Make(_bytes); }
  Variant readStateVariable(const char*) const override { return Make(_bytes); }
  Variant readConfigVariable(const char*) const override { return Make(_bytes); }

private:
  FuzzBytes& _bytes;
};

/// The editor's side: direct requests answer a value made from the bytes.
template <MakeValue Make> class BytesDeviceGui : public plugin_test::RecordingGuiDeviceCallback {
public:
  explicit BytesDeviceGui(FuzzBytes& bytes) : _bytes(bytes) {}
  Variant simulationDirectExec(const Variant&, const Variant&) override { return Make(_bytes); }

private:
  FuzzBytes& _bytes;
};

} // namespace fuzz

#endif
