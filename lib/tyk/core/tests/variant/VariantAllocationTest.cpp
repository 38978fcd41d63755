// How often making a variant allocates. A program of its own: it replaces the global allocation
// functions to count, which the race detector's build of the other core tests must not see.
#include <cstdlib>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "tyk/core/variant/Variant.h"

namespace {

thread_local bool counting = false;
thread_local int allocations = 0;

/// The allocations that `make` does on this thread.
template <class F> int allocationsOf(F&& make) {
  allocations = 0;
  counting = true;
  make();
  counting = false;
  return allocations;
}

} // namespace

void* operator new(std::size_t size) {
  if (counting) {
    ++allocations;
  }
  if (void* p = std::malloc(size ? size : 1)) {
    return p;
  }
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using tyk::core::variant::Variant;

// A value on a connection is made at every firing: its value and its reference count come in one
// block.
TEST(VariantAllocation, EveryNumberMakerAllocatesOnce) {
  struct Case {
    const char* maker;
    Variant (*make)();
  };
  const Case cases[] = {
      {"fromInt", [] { return Variant::fromInt(7); }},
      {"fromUInt", [] { return Variant::fromUInt(7u); }},
      {"fromBool", [] { return Variant::fromBool(true); }},
      {"fromFloat", [] { return Variant::fromFloat(0.5f); }},
      {"fromDouble", [] { return Variant::fromDouble(0.5); }},
      {"short", [] { return Variant(static_cast<short>(7)); }},
      {"long long", [] { return Variant(7LL); }},
  };
  for (const Case& c : cases) {
    Variant made;
    EXPECT_EQ(1, allocationsOf([&] { made = c.make(); })) << c.maker;
    EXPECT_FALSE(made.isEmpty()) << c.maker;
  }
}

TEST(VariantAllocation, CopiesShareTheValue) {
  const Variant value = Variant::fromInt(3);
  Variant copy;
  EXPECT_EQ(0, allocationsOf([&] { copy = value; }));
  EXPECT_EQ(3, copy.get<int>());
  EXPECT_EQ(value, copy);
}
