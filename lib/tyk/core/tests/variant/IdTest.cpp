// Stamps: unique when drawn on many threads (run under ThreadSanitizer too),
// and one counter and one set of registries per process, also for libraries
// opened the way plug-ins are (lazy binding, no global symbols).
#include <dlfcn.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tyk/core/variant/Converter.h"
#include "tyk/core/variant/Math.h"
#include "tyk/core/variant/Serializer.h"
#include "tyk/core/variant/Variant.h"

using namespace tyk::core::variant;

namespace {

// Wraps a dlopen handle so that the test can call exported functions by name.
struct Probe {
  void* handle = nullptr;
  // dlsym yields an untyped address, and F alone decides how it is called; a wrong signature would
  // compile and then misbehave. The symbol has to be exported without C++ name mangling to be
  // found.
  template <class F> F fn(const char* name) {
    void* sym = dlsym(handle, name);
    EXPECT_NE(sym, nullptr) << name << ": " << dlerror();
    return reinterpret_cast<F>(sym);
  }
};

// Leaving out RTLD_GLOBAL keeps each library's symbols local, as for a plug-in, so sharing cannot
// depend on one probe exporting to the other.
Probe open(const char* side) {
  const std::string path = std::string(PROBE_DIR) + "/libtyk_core_probe_" + side + ".so";
  Probe p;
  p.handle = dlopen(path.c_str(), RTLD_LAZY);
  EXPECT_NE(p.handle, nullptr) << dlerror();
  return p;
}

} // namespace

TEST(IdTest, RegistriesAndStampsAreSharedAcrossLibraries) {
  Probe a = open("a");
  Probe b = open("b");
  // Without both handles the lookups below would have nothing to search, so the test ends here.
  ASSERT_TRUE(a.handle && b.handle);

  typedef const void* (*Getter)();
  for (const char* name : {"probeConverter", "probeMath", "probeSerializer"}) {
    EXPECT_EQ(a.fn<Getter>(name)(), b.fn<Getter>(name)()) << name;
  }
  // The two probes could agree with each other and still differ from the test program, so its own
  // singletons are compared too.
  EXPECT_EQ(a.fn<Getter>("probeConverter")(), &Converter::singleton());
  EXPECT_EQ(b.fn<Getter>("probeMath")(), &Math::singleton());
  EXPECT_EQ(a.fn<Getter>("probeSerializer")(), &Serializer::singleton());

  a.fn<void (*)()>("probeRegister")();
  EXPECT_TRUE(b.fn<bool (*)(const char*)>("probeKnows")("probe_a"))
      << "a name registered through one is known to the other";
  EXPECT_TRUE(Converter::singleton().isKnown("probe_a"));

  typedef unsigned long long (*Stamp)();
  // The draws have to follow one another directly. A Variant created between them could take a
  // stamp and break the +1 steps, for example 5, 6, 7.
  const unsigned long long s1 = a.fn<Stamp>("probeStamp")();
  const unsigned long long s2 = b.fn<Stamp>("probeStamp")();
  const unsigned long long s3 = Variant().id().value();
  EXPECT_EQ(s2, s1 + 1);
  EXPECT_EQ(s3, s2 + 1);
}

TEST(IdTest, StampsDrawnConcurrentlyAreUnique) {
  const int threads = 8;
  const int perThread = 20000;
  std::vector<std::vector<unsigned long long>> drawn(threads);
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    // drawn is shared by reference but each thread fills only drawn[t]; t is copied because the
    // loop variable moves on.
    workers.emplace_back([&drawn, t]() {
      drawn[t].reserve(perThread);
      for (int i = 0; i < perThread; ++i) {
        drawn[t].push_back(Variant::fromInt(i).id().value());
      }
    });
  }
  // All workers must have finished before their vectors are read below.
  for (std::thread& w : workers) {
    w.join();
  }
  std::set<unsigned long long> all;
  for (const auto& d : drawn) {
    all.insert(d.begin(), d.end());
  }
  // Repeats collapse in the set, so anything short of 160000 entries means that two Variants got
  // the same stamp.
  EXPECT_EQ(all.size(), static_cast<std::size_t>(threads * perThread));
  // The null id is reserved: a stamp with its value would be mistaken for no id.
  EXPECT_EQ(all.count(tyk::core::variant::Id::null.value()), 0u);
}
