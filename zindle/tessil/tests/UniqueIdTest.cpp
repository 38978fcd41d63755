#include "tessil/UniqueId.h"

#include "plugins/SharedKind.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// Kinds of their own, so that no other test has drawn from their counters.
struct FreshKind;
struct OtherKind;
struct ThreadedKind;
struct NumberedKind;
struct EarlyKind;

// Drawn while the test program initialises its statics, before main(): the
// counter and null must already hold their values then.
const unsigned int drawnBeforeMain = util::UniqueId<EarlyKind>().toUnsignedInt();
const bool nullWasFalseBeforeMain = !util::UniqueId<EarlyKind>::null;

TEST(UniqueIdTest, FirstIdOfAKindIsOneAndNullIsZero) {
  util::UniqueId<FreshKind> first;
  util::UniqueId<FreshKind> second;

  EXPECT_EQ(1u, first.toUnsignedInt());
  EXPECT_EQ(2u, second.toUnsignedInt());
  EXPECT_EQ(0u, util::UniqueId<FreshKind>::null.toUnsignedInt());
  EXPECT_FALSE(static_cast<bool>(util::UniqueId<FreshKind>::null));
  EXPECT_TRUE(static_cast<bool>(first));
  EXPECT_EQ("null", util::UniqueId<FreshKind>::null.toString());
  EXPECT_EQ("1", first.toString());

  std::ostringstream out;
  out << first << ' ' << util::UniqueId<FreshKind>::null;
  EXPECT_EQ("1 null", out.str());
}

TEST(UniqueIdTest, IdsDrawnDuringStaticInitialisationCountFromOne) {
  EXPECT_EQ(1u, drawnBeforeMain);
  EXPECT_TRUE(nullWasFalseBeforeMain);
  EXPECT_EQ(2u, util::UniqueId<EarlyKind>().toUnsignedInt());
}

TEST(UniqueIdTest, CountersOfDifferentKindsAreIndependentAndWrappingLeavesThemAlone) {
  util::UniqueId<OtherKind> a;
  const auto five = util::UniqueId<OtherKind>::fromUnsignedInt(5);
  util::UniqueId<NumberedKind> elsewhere;
  util::UniqueId<OtherKind> b;

  EXPECT_EQ(5u, five.toUnsignedInt());
  EXPECT_EQ(a.toUnsignedInt() + 1, b.toUnsignedInt());
  EXPECT_EQ(1u, elsewhere.toUnsignedInt());
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(b > a);
  EXPECT_TRUE(five != a);
  EXPECT_TRUE(util::UniqueId<OtherKind>(5u) == five);
}

TEST(UniqueIdTest, IdsDrawnFromSeveralThreadsAreDistinct) {
  constexpr int Threads = 4;
  constexpr int PerThread = 5000;
  std::vector<std::vector<unsigned int>> drawn(Threads);
  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < PerThread; ++i) {
        drawn[t].push_back(util::UniqueId<ThreadedKind>().toUnsignedInt());
      }
    });
  }
  for (auto& t : threads) {
    t.join();
  }
  std::set<unsigned int> all;
  for (const auto& d : drawn) {
    all.insert(d.begin(), d.end());
  }
  EXPECT_EQ(static_cast<std::size_t>(Threads * PerThread), all.size());
  EXPECT_EQ(0u, all.count(0));
}

// The plug-in hides every symbol but its entry, so an id counter compiled
// into it would be its own; drawn from the one in libtessil, the ids continue.
TEST(UniqueIdTest, PluginDrawsFromTheProgramsCounter) {
  void* library = dlopen(TESSIL_TEST_UNIQUEID_PLUGIN, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(nullptr, library) << dlerror();
  auto draw = reinterpret_cast<unsigned int (*)()>(dlsym(library, "pluginSimulationInterface"));
  ASSERT_NE(nullptr, draw);
  const unsigned int first = util::UniqueId<tessiltest::SharedKind>().toUnsignedInt();
  const unsigned int inPlugin = draw();
  const unsigned int last = util::UniqueId<tessiltest::SharedKind>().toUnsignedInt();
  EXPECT_EQ(first + 1, inPlugin);
  EXPECT_EQ(first + 2, last);
  dlclose(library);
}

} // namespace
