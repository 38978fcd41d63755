// The registries and the stamp counter are one per process, also for
// libraries opened the way plug-ins are (lazy binding, no global symbols).
#include <dlfcn.h>

#include <string>

#include <gtest/gtest.h>

#include "tyk/core/variant/Converter.h"
#include "tyk/core/variant/Math.h"
#include "tyk/core/variant/Serializer.h"

using namespace tyk::core::variant;

namespace {

// Holds one opened library; the handle stays null until open() fills it.
struct Probe {
  void* handle = nullptr;
  // The cast to F is unchecked, so the caller has to name the exact signature that the library
  // exports under this unmangled name.
  template <class F>
  F fn(const char* name) {
    void* sym = dlsym(handle, name);
    EXPECT_NE(sym, nullptr) << name << ": " << dlerror();
    return reinterpret_cast<F>(sym);
  }
};

// RTLD_LAZY without RTLD_GLOBAL keeps the library's symbols out of the scope used for later
// libraries, so the two sides cannot find each other's symbols that way.
Probe open(const char* side) {
  const std::string path = std::string(PROBE_DIR) + "/libtyk_core_probe_" + side + ".so";
  Probe p;
  p.handle = dlopen(path.c_str(), RTLD_LAZY);
  EXPECT_NE(p.handle, nullptr) << dlerror();
  return p;
}

} // namespace

TEST(ProcessWide, RegistriesAndStampsAreSharedAcrossLibraries) {
  Probe a = open("a");
  Probe b = open("b");
  ASSERT_TRUE(a.handle && b.handle);

  typedef const void* (*Getter)();
  // Each getter returns an address, so equality here means the same object and not merely equal
  // contents.
  for (const char* name : {"probeConverter", "probeMath", "probeSerializer"}) {
    EXPECT_EQ(a.fn<Getter>(name)(), b.fn<Getter>(name)()) << name;
  }
  EXPECT_EQ(a.fn<Getter>("probeConverter")(), &Converter::singleton());
  EXPECT_EQ(b.fn<Getter>("probeMath")(), &Math::singleton());
  EXPECT_EQ(a.fn<Getter>("probeSerializer")(), &Serializer::singleton());

  a.fn<void (*)()>("probeRegister")();
  EXPECT_TRUE(b.fn<bool (*)(const char*)>("probeKnows")("probe_a")) << "a name registered through one is known to the other";
  EXPECT_TRUE(Converter::singleton().isKnown("probe_a"));

  typedef unsigned long long (*Stamp)();
  // Three separate statements fix the order of the draws. Nothing may create another stamp in
  // between: if s1 is 10, s2 has to be 11 and s3 has to be 12.
  const unsigned long long s1 = a.fn<Stamp>("probeStamp")();
  const unsigned long long s2 = b.fn<Stamp>("probeStamp")();
  const unsigned long long s3 = Variant().id().value();
  EXPECT_EQ(s2, s1 + 1);
  EXPECT_EQ(s3, s2 + 1);
}
