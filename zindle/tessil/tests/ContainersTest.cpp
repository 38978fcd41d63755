/*
 * Checks the insertion-ordered map and set, the transparent stack and the string comparison. The
 * orderOf overloads turn a container's insertion order into a list of keys, which the tests
 * compare with a literal list or with a model vector that goes through the same changes. The
 * Changes specialisations give set and map one interface, so that the typed tests run the same
 * steps on both. Map values matter in the plain map tests alone; the typed tests look at order,
 * size and return values.
 */
#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "tessil/eqstr.h"
#include "tessil/transparent_stack.h"
#include "tessil/unordered_map.h"
#include "tessil/unordered_set.h"

namespace {

typedef util::unordered_map<std::string, int> Map;
typedef util::unordered_set<std::string> Set;

std::vector<std::string> orderOf(const Map& map) {
  std::vector<std::string> keys;
  for (Map::order_iterator it = map.beginInOrder(); it != map.endInOrder(); ++it) {
    // An order iterator points at an iterator into the map, hence the two steps to reach the key;
    // the set overload needs two dereferences for the same reason.
    keys.push_back((*it)->first);
  }
  return keys;
}

std::vector<std::string> orderOf(const Set& set) {
  std::vector<std::string> keys;
  for (Set::order_iterator it = set.beginInOrder(); it != set.endInOrder(); ++it) {
    keys.push_back(**it);
  }
  return keys;
}

typedef std::vector<std::string> Keys;

// Values count up from 1 in list order, so {"c", "a", "b"} gives c=1, a=2, b=3. Later tests rely
// on these numbers to tell whether an entry was overwritten.
Map make(const Keys& keys) {
  Map map;
  int value = 0;
  for (const std::string& key : keys) {
    map.insert(Map::value_type(key, ++value));
  }
  return map;
}

TEST(InsertionOrderedMap, KeepsFirstInsertionOrderBesideKeyOrder) {
  Map map = make({"c", "a", "b"});
  EXPECT_EQ(Keys({"c", "a", "b"}), orderOf(map));
  // begin() follows key order, so "a" comes first although "c" was inserted first.
  EXPECT_EQ("a", map.begin()->first);

  const std::pair<Map::iterator, bool> again = map.insert(Map::value_type("c", 99));
  EXPECT_FALSE(again.second);
  // The refused insert returns the existing entry, still 1 from make and not 99.
  EXPECT_EQ(1, again.first->second);
  EXPECT_EQ(Keys({"c", "a", "b"}), orderOf(map));
}

TEST(InsertionOrderedMap, SubscriptOfAbsentKeyAppends) {
  Map map = make({"b", "a"});
  // "0" sorts before "a" and "b", so finding it last below shows that a new key is appended and
  // not sorted in. Its value starts as 0.
  EXPECT_EQ(0, map["0"]);
  EXPECT_EQ(3u, map.size());
  EXPECT_EQ(Keys({"b", "a", "0"}), orderOf(map));
  map["b"] = 7;
  EXPECT_EQ(Keys({"b", "a", "0"}), orderOf(map));
}

TEST(InsertionOrderedMap, EraseAndReinsertMovesToEnd) {
  Map map = make({"x", "y", "z"});
  EXPECT_EQ(1u, map.erase("x"));
  // Erasing an absent key is allowed and reports 0.
  EXPECT_EQ(0u, map.erase("x"));
  EXPECT_TRUE(map.find("x") == map.end());
  map.insert(Map::value_type("x", 5));
  EXPECT_EQ(Keys({"y", "z", "x"}), orderOf(map));

  map.erase(map.find("z"));
  EXPECT_EQ(Keys({"y", "x"}), orderOf(map));

  map.clear();
  EXPECT_EQ(0u, map.size());
  EXPECT_TRUE(map.empty());
  EXPECT_TRUE(map.beginInOrder() == map.endInOrder());
}

TEST(InsertionOrderedMap, HintedInsertLandsBeforeItsHint) {
  Map map = make({"a", "c"});
  map.insert(map.find("c"), Map::value_type("b", 2));
  EXPECT_EQ(Keys({"a", "b", "c"}), orderOf(map));
  map.insert(map.end(), Map::value_type("0", 0));
  EXPECT_EQ(Keys({"a", "b", "c", "0"}), orderOf(map));
  // "c" is already present, so the hint has no effect: the entry keeps its value 2 and its place,
  // and the returned iterator points at it.
  const Map::iterator present = map.insert(map.find("a"), Map::value_type("c", 42));
  EXPECT_EQ("c", present->first);
  EXPECT_EQ(2, present->second);
  EXPECT_EQ(Keys({"a", "b", "c", "0"}), orderOf(map));
}

TEST(InsertionOrderedMap, RangeInsertCopyAndAssignmentKeepOrder) {
  const Map source = make({"q", "b", "m"});

  Map ranged = make({"b"});
  // "b" is already there with value 1 and keeps both value and place, although the source holds
  // b=2; "q" and "m" follow in the source's insertion order.
  ranged.insert(source.beginInOrder(), source.endInOrder());
  EXPECT_EQ(Keys({"b", "q", "m"}), orderOf(ranged));
  EXPECT_EQ(1, ranged.find("b")->second);

  Map empty;
  empty.insert(source.beginInOrder(), source.endInOrder());
  EXPECT_EQ(orderOf(source), orderOf(empty));

  Map copy(source);
  EXPECT_EQ(orderOf(source), orderOf(copy));
  // The copy's positions are its own: changing it leaves the source alone.
  copy["q"] = 100;
  EXPECT_EQ(1, source.find("q")->second);

  Map assigned = make({"z"});
  // Assignment replaces the old contents, so "z" is gone afterwards.
  assigned = source;
  EXPECT_EQ(orderOf(source), orderOf(assigned));
  assigned.erase("b");
  EXPECT_EQ(Keys({"q", "b", "m"}), orderOf(source));
}

TEST(InsertionOrderedMap, LessIgnoresInsertionOrder) {
  const Map one = make({"a", "b"});
  Map other;
  other.insert(Map::value_type("b", 2));
  other.insert(Map::value_type("a", 1));
  // Neither map being less than the other means they compare as equal, although one was filled as
  // a, b and the other as b, a. Adding "c" then makes the shorter map the lesser one.
  EXPECT_FALSE(one < other);
  EXPECT_FALSE(other < one);
  other["c"];
  EXPECT_TRUE(one < other);
}

TEST(InsertionOrderedSet, BehavesLikeTheMap) {
  Set set;
  for (const char* key : {"m", "a", "z"}) {
    set.insert(key);
  }
  EXPECT_FALSE(set.insert("a").second);
  EXPECT_EQ(Keys({"m", "a", "z"}), orderOf(set));
  // The hint places "b" before "a", giving m, b, a, z. Erasing and reinserting "m" then moves it
  // from the front to the end.
  set.insert(set.find("a"), "b");
  EXPECT_EQ(Keys({"m", "b", "a", "z"}), orderOf(set));
  EXPECT_EQ(1u, set.erase("m"));
  set.insert("m");
  EXPECT_EQ(Keys({"b", "a", "z", "m"}), orderOf(set));

  Set copy(set);
  Set assigned;
  assigned = set;
  EXPECT_EQ(orderOf(set), orderOf(copy));
  EXPECT_EQ(orderOf(set), orderOf(assigned));
  EXPECT_FALSE(copy < set);
  EXPECT_FALSE(set < copy);
  copy.clear();
  EXPECT_TRUE(copy.empty());
  EXPECT_EQ(4u, set.size());
}

// The changes the order tests make, in the forms of the set and of the map (whose entries are
// added through insert and through the subscript in turn).
template <class Container> struct Changes;

template <> struct Changes<Set> {
  static bool insert(Set& set, const std::string& key) { return set.insert(key).second; }
  static void insertBefore(Set& set, const std::string& hint, const std::string& key) {
    set.insert(set.find(hint), key);
  }
  static void eraseAt(Set& set, const std::string& key) { set.erase(set.find(key)); }
};

template <> struct Changes<Map> {
  static bool insert(Map& map, const std::string& key) {
    // The flag flips on each call and lives as long as the process, so the form used depends on
    // how many calls came before, including those of other tests. The first call uses the
    // subscript.
    static bool subscript = false;
    subscript = !subscript;
    if (!subscript) {
      return map.insert(Map::value_type(key, 1)).second;
    }
    // The subscript does not tell whether it created the entry, so this has to be asked before the
    // assignment.
    const bool absent = map.find(key) == map.end();
    map[key] = 1;
    return absent;
  }
  static void insertBefore(Map& map, const std::string& hint, const std::string& key) {
    map.insert(map.find(hint), Map::value_type(key, 2));
  }
  // The key must be present, since find would otherwise hand the end iterator to erase. The
  // callers pass the front of a model that is not empty.
  static void eraseAt(Map& map, const std::string& key) { map.erase(map.find(key)); }
};

template <class Container> class InsertionOrderedContainer : public ::testing::Test {};
typedef ::testing::Types<Set, Map> OrderedContainers;
class ContainerNames {
public:
  template <class Container> static std::string GetName(int) {
    return std::is_same<Container, Set>::value ? "Set" : "Map";
  }
};
TYPED_TEST_SUITE(InsertionOrderedContainer, OrderedContainers, ContainerNames);

// Erasing finds the element's place in the order through an index; after any mix of insertions,
// hinted insertions, erasures and copies the order must be what a plain list of first insertions
// gives.
TYPED_TEST(InsertionOrderedContainer, OrderFollowsAListOfFirstInsertionsThroughErasures) {
  typedef Changes<TypeParam> Change;
  TypeParam set;
  Keys model;
  const auto insert = [&](const std::string& key) {
    if (Change::insert(set, key)) {
      model.push_back(key);
    }
  };
  const auto erase = [&](const std::string& key) {
    const std::size_t erased = set.erase(key);
    const auto at = std::find(model.begin(), model.end(), key);
    EXPECT_EQ(at != model.end() ? 1u : 0u, erased) << key;
    if (at != model.end()) {
      model.erase(at);
    }
  };
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 40; ++i) {
      // 7 and 30 share no factor, so the first 30 steps name every key from 0 to 29 once and the
      // last 10 repeat keys. From the second round on, only the keys erased before are new, and
      // they go to the end.
      insert(std::to_string((i * 7 + round) % 30));
    }
    for (int i = 0; i < 40; i += 3) {
      // With i = 3k the key is (3k + round) % 30, so the 14 steps hit 10 different keys and then 4
      // of them again; those last 4 must report 0 erased.
      erase(std::to_string((i * 11 + round) % 30));
    }
    // Erases through an iterator, whereas the loop above erases by key. Each round thus ends with
    // 30 - 10 - 1 = 19 elements.
    Change::eraseAt(set, model.front());
    model.erase(model.begin());
    ASSERT_EQ(model, orderOf(set)) << "round " << round;
  }
  // A hinted insertion goes before its hint, also after erasures.
  Change::insertBefore(set, model[1], "hinted");
  model.insert(model.begin() + 1, "hinted");
  EXPECT_EQ(model, orderOf(set));

  TypeParam copy(set);
  copy.erase("hinted");
  EXPECT_EQ(model, orderOf(set)) << "the copy erases from its own order only";
  TypeParam assigned;
  Change::insert(assigned, "x");
  assigned = copy;
  assigned.erase(model.front());
  Change::insert(copy, "late");
  // The copy lacks "hinted", which is model[1], and assigned also lost model[0], so the rest
  // starts at index 2. "late" is missing here because it entered the copy after the assignment.
  EXPECT_EQ(Keys(model.begin() + 2, model.end()), orderOf(assigned));
  EXPECT_EQ("late", orderOf(copy).back());
  EXPECT_EQ(model.size() - 2, assigned.size());
}

// Small containers find an element's place by walking their order; once they grow beyond
// indexFrom elements they index it. Growing across that size, shrinking back, copying and erasing
// through hints must keep the order of first insertions, at every size.
TYPED_TEST(InsertionOrderedContainer, OrderHoldsBelowAndBeyondTheIndexedSize) {
  typedef Changes<TypeParam> Change;
  for (const std::size_t keys :
       {std::size_t(1), TypeParam::indexFrom, TypeParam::indexFrom + 1, std::size_t(200)}) {
    SCOPED_TRACE(std::to_string(keys) + " keys");
    TypeParam set;
    Keys model;
    const auto name = [](std::size_t i) { return "k" + std::to_string(i); };
    // Inserted in a scrambled order, some twice.
    for (std::size_t i = 0; i < 2 * keys; ++i) {
      // Step i + keys gives the same key as step i, so the second half of the loop inserts nothing
      // new.
      const std::string key = name((i * 7) % keys);
      if (Change::insert(set, key)) {
        model.push_back(key);
      }
    }
    ASSERT_EQ(model, orderOf(set));
    // Every other element erased, the first by position.
    Change::eraseAt(set, model.front());
    model.erase(model.begin());
    // Erasing at i moves the next element into that place, so ++i steps over it: b c d e f loses
    // c, then e, and leaves b d f. The set must be told first, while model[i] still holds the key.
    for (std::size_t i = 1; i < model.size(); ++i) {
      set.erase(model[i]);
      model.erase(model.begin() + i);
    }
    ASSERT_EQ(model, orderOf(set));
    // With one key the model is empty by now, and there is no element to serve as a hint.
    if (!model.empty()) {
      Change::insertBefore(set, model.back(), "before last");
      model.insert(model.end() - 1, "before last");
    }
    Change::insert(set, "last");
    model.push_back("last");
    EXPECT_EQ(model, orderOf(set));
    TypeParam copy(set);
    // Empties the copy one key at a time, so a large container also shrinks through the small
    // sizes on its way to zero.
    for (const std::string& key : model) {
      copy.erase(key);
      EXPECT_EQ(model, orderOf(set)) << "the copy erases from its own order only";
    }
    EXPECT_TRUE(copy.empty());
    TypeParam assigned;
    assigned = set;
    assigned.erase("last");
    model.pop_back();
    EXPECT_EQ(model, orderOf(assigned));
  }
}

// Swapped maps take their orders along: each erases from the order it now holds, also where one
// of them is indexed and the other is not.
TEST(InsertionOrderedMap, SwappedMapsEraseFromTheOrderTheyHold) {
  Keys many;
  for (int i = 0; i < 50; ++i) {
    // 13 and 50 share no factor, so all keys m0 to m49 occur once, in the order m0, m13, m26, m39,
    // m2 and so on.
    many.push_back("m" + std::to_string((i * 13) % 50));
  }
  Map large = make(many);
  Map small = make({"b", "a"});
  large.swap(small);
  EXPECT_EQ(Keys({"b", "a"}), orderOf(large));
  EXPECT_EQ(many, orderOf(small));
  // After the swap, small holds the 50 keys; each even one must be found there, which leaves the
  // 25 odd ones in their old order.
  for (int i = 0; i < 50; i += 2) {
    EXPECT_EQ(1u, small.erase("m" + std::to_string(i)));
  }
  large.erase("b");
  Keys odd;
  for (const std::string& key : many) {
    if (std::stoi(key.substr(1)) % 2 == 1) {
      odd.push_back(key);
    }
  }
  EXPECT_EQ(odd, orderOf(small));
  EXPECT_EQ(Keys({"a"}), orderOf(large));
}

TEST(TransparentStack, PositionsCountFromTheBottom) {
  // The last element of the vector becomes the top, so at(0) is the bottom and at(size() - 1) the
  // top; at(3) on three elements throws.
  util::transparent_stack<std::string> stack(std::vector<std::string>{"a", "b", "c"});
  EXPECT_EQ("c", stack.top());
  EXPECT_EQ("a", stack.at(0));
  EXPECT_EQ("c", stack.at(2));
  EXPECT_EQ(3u, stack.size());
  EXPECT_THROW(stack.at(3), std::out_of_range);
  stack.pop();
  EXPECT_EQ("b", stack.top());
  stack.push("d");
  // Popping "c" and pushing "d" leaves a, b, d, so "d" takes over position 2.
  EXPECT_EQ("d", stack.at(2));

  util::transparent_stack<std::string> moved;
  EXPECT_TRUE(moved.empty());
  moved = std::move(stack);
  EXPECT_EQ(3u, moved.size());
}

TEST(EqStr, ComparesStrings) {
  EXPECT_TRUE(util::eqstr()("a", "a"));
  // Letter case counts in the comparison.
  EXPECT_FALSE(util::eqstr()("a", "A"));
}

} // namespace
