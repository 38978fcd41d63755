/*
 * Checks the bundles that carry named value histories and property buffers. A table of add and get
 * functions crosses each map with all the others to prove that they are separate. Further tests
 * cover replacing an entry, shared ownership, lookup among similar names and the virtual slots of
 * two methods. A bundle takes buffers as shared pointers but hands out raw ones, which the tests
 * compare with the originals.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FilledHistory.h"
#include "SlotIndex.h"
#include "plugin/gui/DeviceHistoryBundle.h"
#include "plugin/gui/PropertyBuffer.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "plugin/gui/VariableHistoryBuffer.h"

namespace {

using namespace plugin::gui;
using plugin_test::filled;
using tyk::core::variant::Variant;

/// One of the eight maps of a bundle: how to add to it and how to look into every map.
struct BundleMap {
  const char* name;
  std::function<void(HistoryBundle&, const char*)> add;
  // Returns an untyped pointer so that history and property lookups fit one signature; only null
  // and non-null are told apart.
  std::function<const void*(const HistoryBundle&, const char*)> get;
};

// The table is built on the first call, and its lambdas keep copies of the shared pointers from
// that call. Later calls return the same table and discard the two buffers they have just created.
const std::vector<BundleMap>& bundleMaps() {
  const auto history = VariableHistoryBuffer::create(1);
  const auto properties = PropertyBuffer::create();
  static const std::vector<BundleMap> maps = {
      {"input history", [=](HistoryBundle& b, const char* n) { b.addInputHistory(n, history); },
       [](const HistoryBundle& b, const char* n) -> const void* { return b.getInputHistory(n); }},
      {"input properties", [=](HistoryBundle& b, const char* n) { b.addInputPropertyHistory(n, properties); },
       [](const HistoryBundle& b, const char* n) -> const void* { return b.getInputProperty(n); }},
      {"output history", [=](HistoryBundle& b, const char* n) { b.addOutputHistory(n, history); },
       [](const HistoryBundle& b, const char* n) -> const void* { return b.getOutputHistory(n); }},
      {"output properties",
       [=](HistoryBundle& b, const char* n) { b.addOutputPropertyHistory(n, properties); },
       [](const HistoryBundle& b, const char* n) -> const void* { return b.getOutputProperty(n); }},
      {"state history", [=](HistoryBundle& b, const char* n) { b.addStateVariableHistory(n, history); },
       [](const HistoryBundle& b, const char* n) -> const void* { return b.getStateVariableHistory(n); }},
      {"state properties",
       [=](HistoryBundle& b, const char* n) { b.addStateVariablePropertyHistory(n, properties); },
       [](const HistoryBundle& b, const char* n) -> const void* { return b.getStateVariableProperty(n); }},
      {"config history", [=](HistoryBundle& b, const char* n) { b.addConfigVariableHistory(n, history); },
       [](const HistoryBundle& b, const char* n) -> const void* { return b.getConfigVariableHistory(n); }},
      {"config properties",
       [=](HistoryBundle& b, const char* n) { b.addConfigVariablePropertyHistory(n, properties); },
       [](const HistoryBundle& b, const char* n) -> const void* { return b.getConfigVariableProperty(n); }},
  };
  return maps;
}

TEST(HistoryBundleTest, EachMapHoldsOnlyWhatWasAddedToItUntilCleared) {
  for (const BundleMap& added : bundleMaps()) {
    SCOPED_TRACE(added.name);
    UnitHistoryBundle bundle;
    EXPECT_TRUE(bundle.empty());
    added.add(bundle, "speed");
    EXPECT_FALSE(bundle.empty());
    for (const BundleMap& other : bundleMaps()) {
      // Comparing addresses works because both loops walk the same static table. Only the map that
      // was added to may find the name.
      EXPECT_EQ(other.get(bundle, "speed") != nullptr, &other == &added) << other.name;
      EXPECT_EQ(other.get(bundle, "other"), nullptr);
      EXPECT_EQ(other.get(bundle, nullptr), nullptr);
    }
    bundle.clear();
    EXPECT_TRUE(bundle.empty());
    EXPECT_EQ(added.get(bundle, "speed"), nullptr);
  }
}

TEST(HistoryBundleTest, AddingReplacesAndClearingLeavesSharedBuffersAlive) {
  DeviceHistoryBundle bundle;
  const boost::shared_ptr<VariableHistoryBuffer> first = filled(2, {"a"});
  const boost::shared_ptr<VariableHistoryBuffer> second = filled(2, {"b"});
  bundle.addOutputHistory("x", first);
  // The second buffer takes the place of the first under the same name; the bundle does not append
  // to it.
  bundle.addOutputHistory("x", second);
  EXPECT_EQ(bundle.getOutputHistory("x"), second.get());
  // A null name must store nothing, and must not disturb the entry for "x".
  bundle.addOutputHistory(nullptr, first);
  // Clears through the base class, so the derived bundle has to be emptied by a call that knows
  // only HistoryBundle.
  HistoryBundle& base = bundle;
  base.clear();
  EXPECT_TRUE(bundle.empty());
  EXPECT_EQ(second->last().toString(), "b");
  // Only the local pointer is left, so clearing released the bundle's share without destroying the
  // buffer.
  EXPECT_EQ(second.use_count(), 1);
}

// Names that begin alike, or where one is the start of another, each find their own buffer,
// whatever order they were added in; a name added twice keeps one entry.
TEST(HistoryBundleTest, NamesThatShareABeginningFindTheirOwnBuffer) {
  // "ch1" is the start of three other names, "c" is the start of all the non-empty ones, and the
  // empty name counts as a valid key, unlike null.
  const std::vector<std::string> names = {"ch1point", "ch10point", "ch1", "c", "", "ch1pointx"};
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "added last to first" : "added first to last");
    UnitHistoryBundle bundle;
    std::vector<boost::shared_ptr<VariableHistoryBuffer>> buffers;
    for (std::size_t i = 0; i < names.size(); ++i) {
      buffers.push_back(filled(1, {names[i]}));
    }
    for (std::size_t k = 0; k < names.size(); ++k) {
      // With six names, k = 0 picks index 5 when reversed and index 0 otherwise, so each buffer
      // keeps its own name in both rounds.
      const std::size_t i = reversed ? names.size() - 1 - k : k;
      bundle.addStateVariableHistory(names[i].c_str(), buffers[i]);
    }
    // Adds the buffer of "ch1" once more; a duplicate entry that survived clear would show in the
    // use count at the end.
    bundle.addStateVariableHistory("ch1", buffers[2]);
    for (std::size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(bundle.getStateVariableHistory(names[i].c_str()), buffers[i].get()) << '"' << names[i] << '"';
    }
    // These three were never added: one is shorter than a stored name, one is cut off in the
    // middle and one runs a character longer.
    EXPECT_EQ(bundle.getStateVariableHistory("ch"), nullptr);
    EXPECT_EQ(bundle.getStateVariableHistory("ch1poin"), nullptr);
    EXPECT_EQ(bundle.getStateVariableHistory("ch1pointxy"), nullptr);
    bundle.clear();
    EXPECT_EQ(buffers[2].use_count(), 1);
  }
}

// On the usual ABIs a virtual call uses a table position fixed when the caller was compiled.
// Moving clear or empty would misdirect plug-ins built earlier.
TEST(HistoryBundleTest, ClearAndEmptyKeepTheFirstTwoSlots) {
  EXPECT_EQ(plugin_test::slotIndex(&HistoryBundle::clear), 0);
  EXPECT_EQ(plugin_test::slotIndex(&HistoryBundle::empty), 1);
}

} // namespace
