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

// A value on a connection is made at every firing: a number or flag of at most four bytes lives in
// the variant itself, so that making, copying and dropping it allocate nothing; a wider number
// comes in one block with its reference count. Copies never allocate.
TEST(VariantAllocation, SmallNumbersAllocateNothingAndWideOnesOnce) {
  struct Case {
    const char* maker;
    Variant (*make)();
    int allocations;
  };
  const Case cases[] = {
      {"fromInt", [] { return Variant::fromInt(7); }, 0},
      {"fromUInt", [] { return Variant::fromUInt(7u); }, 0},
      {"fromBool", [] { return Variant::fromBool(true); }, 0},
      {"fromFloat", [] { return Variant::fromFloat(0.5f); }, 0},
      {"short", [] { return Variant(static_cast<short>(7)); }, 0},
      {"unsigned char", [] { return Variant(static_cast<unsigned char>(7)); }, 0},
      {"fromDouble", [] { return Variant::fromDouble(0.5); }, 1},
      {"long long", [] { return Variant(7LL); }, 1},
  };
  for (const Case& c : cases) {
    Variant made;
    EXPECT_EQ(c.allocations, allocationsOf([&] { made = c.make(); })) << c.maker;
    EXPECT_EQ(0, allocationsOf([&] {
                const Variant copy(made);
                made = copy;
              }))
        << c.maker;
    EXPECT_FALSE(made.isEmpty()) << c.maker;
  }
}

// A value larger than a number comes in one block with its reference count, which the copies
// share.
TEST(VariantAllocation, ALargerValueAllocatesOnceAndCopiesShareIt) {
  struct Pair {
    double x;
    double y;
  };
  Variant made;
  EXPECT_EQ(1, allocationsOf([&] { made = Variant(Pair{1.0, 2.0}); }));
  Variant copy;
  EXPECT_EQ(0, allocationsOf([&] { copy = made; }));
  EXPECT_EQ(made.getIf<Pair>(), copy.getIf<Pair>()) << "the copies share the value";
  EXPECT_EQ(2.0, copy.getIf<Pair>()->y);
}

TEST(VariantAllocation, CopiesKeepTheValueAndTheStamp) {
  const Variant value = Variant::fromInt(3);
  Variant copy;
  EXPECT_EQ(0, allocationsOf([&] { copy = value; }));
  EXPECT_EQ(3, copy.get<int>());
  EXPECT_EQ(value, copy);
}
