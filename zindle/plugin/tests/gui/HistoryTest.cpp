/*
 * Covers the history classes from the inside out: the bounded value history, the property buffer
 * and the bundles that hold both. A value history drops its oldest entries once its limit is
 * reached, and the tests read it back as text through its iterators. Property tests separate
 * lookups that leave the buffer alone from indexing, which adds an entry. The bundle tests then
 * check that the maps are independent and that buffers are shared with their other owners.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SlotIndex.h"
#include "plugin/gui/DeviceHistoryBundle.h"
#include "plugin/gui/PropertyBuffer.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "plugin/gui/VariableHistoryBuffer.h"

namespace {

using namespace plugin::gui;
using tyk::core::variant::Variant;

// Works on a half-open range, so equal iterators give an empty list; the tests for partial ranges
// pass their own start.
std::vector<std::string> texts(VariableHistoryBuffer::const_iterator from,
                               VariableHistoryBuffer::const_iterator to) {
  std::vector<std::string> result;
  for (; from != to; ++from) {
    result.push_back(from->toString());
  }
  return result;
}

std::vector<std::string> contents(const VariableHistoryBuffer& buffer) {
  return texts(buffer.begin(), buffer.end());
}

// Inserts in the given order, so the first value is the oldest. If there are more values than
// maxSize, the early ones are already gone when the buffer is returned.
boost::shared_ptr<VariableHistoryBuffer> filled(std::size_t maxSize, const std::vector<std::string>& values) {
  const boost::shared_ptr<VariableHistoryBuffer> buffer = VariableHistoryBuffer::create(maxSize);
  for (const std::string& value : values) {
    buffer->insert(Variant(value));
  }
  return buffer;
}

// With a limit of 3, inserting a, b and c drops nothing, and d pushes out a, so only the fourth
// insert returns true and b, c, d remain. A limit of 0 still holds the newest value, just as a
// limit of 1 does.
TEST(VariableHistoryBufferTest, InsertKeepsTheNewestAndReportsWhenTheOldestGoes) {
  const struct {
    std::size_t maxSize;
    std::vector<bool> dropped; // per insert of a, b, c, d
    std::vector<std::string> held;
  } cases[] = {
      {3, {false, false, false, true}, {"b", "c", "d"}},
      {1, {false, true, true, true}, {"d"}},
      {0, {false, true, true, true}, {"d"}},
      {5, {false, false, false, false}, {"a", "b", "c", "d"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxSize);
    const boost::shared_ptr<VariableHistoryBuffer> buffer = VariableHistoryBuffer::create(c.maxSize);
    // Collects the return value of each insert, so the test shows at which insert the dropping
    // starts and not only what is left.
    std::vector<bool> dropped;
    for (const char* value : {"a", "b", "c", "d"}) {
      dropped.push_back(buffer->insert(Variant(std::string(value))));
    }
    EXPECT_EQ(dropped, c.dropped);
    EXPECT_EQ(contents(*buffer), c.held);
    EXPECT_EQ(buffer->first().toString(), c.held.front());
    EXPECT_EQ(buffer->last().toString(), c.held.back());
    // The limit is reported as it was given: 0 stays 0 although one value is held.
    EXPECT_EQ(buffer->maxSize(), c.maxSize);
  }
}

// The argument counts back from the newest value but iteration still runs from old to new: 2 gives
// c, d. Both 0 and a count above the size, such as 5, give the whole history.
TEST(VariableHistoryBufferTest, BeginIteratesTheNewestValues) {
  const boost::shared_ptr<VariableHistoryBuffer> buffer = filled(3, {"b", "c", "d"});
  const struct {
    std::size_t n;
    std::vector<std::string> iterated;
  } cases[] = {{0, {"b", "c", "d"}}, {1, {"d"}}, {2, {"c", "d"}}, {3, {"b", "c", "d"}}, {5, {"b", "c", "d"}}};
  for (const auto& c : cases) {
    EXPECT_EQ(texts(buffer->begin(c.n), buffer->end()), c.iterated) << c.n;
  }
}

TEST(VariableHistoryBufferTest, ResizeDropsTheOldestAndPopTakesTheOldest) {
  const boost::shared_ptr<VariableHistoryBuffer> buffer = filled(3, {"b", "c", "d"});
  // Growing the limit keeps the values and their order.
  buffer->resize(5);
  EXPECT_EQ(contents(*buffer), (std::vector<std::string>{"b", "c", "d"}));
  buffer->pop();
  EXPECT_EQ(contents(*buffer), (std::vector<std::string>{"c", "d"}));
  // Two values are left after the pop; shrinking to 1 drops c, the older one, and keeps d.
  buffer->resize(1);
  EXPECT_EQ(contents(*buffer), std::vector<std::string>{"d"});
  EXPECT_EQ(buffer->maxSize(), 1u);
  EXPECT_EQ(buffer->size(), 1u);
}

// In debug builds each access must end the process with a message containing "empty". In release
// builds the statement simply runs, so the inner checks then require an empty Variant and a pop
// without effect.
TEST(VariableHistoryBufferTest, EmptyHistoryAccessIsReportedWithoutTouchingMemory) {
  const boost::shared_ptr<VariableHistoryBuffer> buffer = VariableHistoryBuffer::create(2);
  EXPECT_TRUE(buffer->empty());
  EXPECT_DEBUG_DEATH(EXPECT_TRUE(buffer->first().isEmpty()), "empty");
  EXPECT_DEBUG_DEATH(EXPECT_TRUE(buffer->last().isEmpty()), "empty");
  EXPECT_DEBUG_DEATH(buffer->pop(), "empty");
  // Debug death statements run in a child process, so this buffer is unchanged there; in release
  // builds it shows that pop on an empty history left it empty.
  EXPECT_TRUE(buffer->empty());
  EXPECT_EQ(buffer->begin(), buffer->end());
}

TEST(PropertyBufferTest, GetDoesNotInsertWhileIndexingDoes) {
  const boost::shared_ptr<PropertyBuffer> buffer = PropertyBuffer::create();
  EXPECT_TRUE(buffer->empty());
  // Reading a missing property gives an empty Variant and must not create it, as the next line
  // confirms.
  EXPECT_TRUE(buffer->getProperty("unit").isEmpty());
  EXPECT_FALSE(buffer->containsProperty("unit"));
  // Indexing the same name also gives an empty Variant but leaves an entry behind, so a plain
  // check should use getProperty or containsProperty.
  EXPECT_TRUE((*buffer)["unit"].isEmpty());
  EXPECT_TRUE(buffer->containsProperty("unit"));

  const Variant metres(std::string("m"));
  (*buffer)["unit"] = metres;
  (*buffer)["max"] = Variant(10);
  EXPECT_EQ(buffer->getProperty("unit"), metres);
  std::vector<std::string> names;
  for (const auto& property : *buffer) {
    names.push_back(property.first);
  }
  // Iteration follows the names, not the order of insertion: "max" comes first although "unit" was
  // added before it.
  EXPECT_EQ(names, (std::vector<std::string>{"max", "unit"}));
  // A null name counts as absent in both lookups.
  EXPECT_FALSE(buffer->containsProperty(nullptr));
  EXPECT_TRUE(buffer->getProperty(nullptr).isEmpty());
}

/// One of the eight maps of a bundle: how to add to it and how to look into every map.
struct BundleMap {
  const char* name;
  std::function<void(HistoryBundle&, const char*)> add;
  // The result is untyped so that value histories and property buffers share one signature.
  std::function<const void*(const HistoryBundle&, const char*)> get;
};

// The static table is filled once, and the captured shared pointers keep its two buffers alive for
// the whole run. One history serves all four history maps, which is enough because the test only
// asks whether a name is found.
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
    // A new bundle for each map, so that a find can only come from the single add below.
    UnitHistoryBundle bundle;
    EXPECT_TRUE(bundle.empty());
    added.add(bundle, "speed");
    EXPECT_FALSE(bundle.empty());
    for (const BundleMap& other : bundleMaps()) {
      // True for exactly one row, the one that was added to; the rows come from the same table, so
      // their addresses can be compared.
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
  // Same name, new buffer: the lookup must return the second one, and the bundle lets go of the
  // first.
  bundle.addOutputHistory("x", second);
  EXPECT_EQ(bundle.getOutputHistory("x"), second.get());
  // Must be ignored; the bundle has no entry for a null name.
  bundle.addOutputHistory(nullptr, first);
  // Calls clear through the base type, as code that handles both kinds of bundle would.
  HistoryBundle& base = bundle;
  base.clear();
  EXPECT_TRUE(bundle.empty());
  EXPECT_EQ(second->last().toString(), "b");
  // The count falls back to 1, the local pointer, so the bundle has given up its share while the
  // value stays readable.
  EXPECT_EQ(second.use_count(), 1);
}

// Callers compiled earlier reach these virtual methods by position, so another virtual declared
// ahead of them would break such callers.
TEST(HistoryBundleTest, ClearAndEmptyKeepTheFirstTwoSlots) {
  EXPECT_EQ(plugin_test::slotIndex(&HistoryBundle::clear), 0);
  EXPECT_EQ(plugin_test::slotIndex(&HistoryBundle::empty), 1);
}

} // namespace
