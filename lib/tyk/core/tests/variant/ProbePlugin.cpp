// A stand-in plug-in library: it reaches the registries and the stamp counter
// only through the core library, as every plug-in does.
#include <string>

#include "tyk/core/variant/Converter.h"
#include "tyk/core/variant/Math.h"
#include "tyk/core/variant/Serializer.h"

namespace {
struct ProbeKind {
  int value;
};
} // namespace

using namespace tyk::core::variant;

extern "C" __attribute__((visibility("default"))) const void* probeConverter() {
  return &Converter::singleton();
}
extern "C" __attribute__((visibility("default"))) const void* probeMath() { return &Math::singleton(); }
extern "C" __attribute__((visibility("default"))) const void* probeSerializer() {
  return &Serializer::singleton();
}

extern "C" __attribute__((visibility("default"))) unsigned long long probeStamp() {
  return Variant().id().value();
}

// Registers a friendly name under this library's own name for int.
extern "C" __attribute__((visibility("default"))) void probeRegister() {
  Converter::singleton().registerFriendlyName(std::string("probe_") + PROBE_SIDE, typeid(int));
}

extern "C" __attribute__((visibility("default"))) bool probeKnows(const char* name) {
  return Converter::singleton().isKnown(name);
}
