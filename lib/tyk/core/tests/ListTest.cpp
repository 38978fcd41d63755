/*
 * Checks the element access of the containers: guarded reads that fall back to a default, list
 * operations that must fail without side effects, and the ordinary search, insert and remove
 * calls. The failure test compares both the values and the storage address, since a list that
 * detached before failing would still hold equal values.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "TestValues.h"

#include "tyk/core/Exception.h"
#include "tyk/core/List.h"
#include "tyk/core/Map.h"
#include "tyk/core/StringList.h"
#include "tyk/core/Vector.h"

using tyk::core::List;
using tyk::core::Map;
using tyk::core::StringList;
using tyk::core::Vector;

TEST(ListTest, GuardedReads) {
  const Vector<int> v = ints({4, 5});
  // Built in a lambda so that the list itself can be const and is read through const access only.
  const List<int> l = []() {
    List<int> r;
    r << 4 << 5;
    return r;
  }();
  for (int i : {-1, 2, 100}) {
    EXPECT_EQ(v.value(i), 0);
    EXPECT_EQ(v.value(i, 42), 42);
    EXPECT_EQ(l.value(i), 0);
    EXPECT_EQ(l.value(i, 42), 42);
  }
  EXPECT_EQ(v.value(1), 5);
  EXPECT_EQ(l.value(1, 42), 5);
  EXPECT_EQ(Vector<std::string>().value(0), "");

  Map<std::string, int> m;
  m.insert("a", 1);
  const Map<std::string, int>& cm = m;
  EXPECT_EQ(cm["missing"], 0);
  EXPECT_EQ(cm.value("missing", 7), 7);
  // The lookups above went through cm, a const view of m, so an entry added by them would show up
  // here.
  EXPECT_FALSE(m.contains("missing")) << "the const operator[] never adds a key";
  EXPECT_EQ(m.size(), 1);
  m["added"];
  EXPECT_TRUE(m.contains("added")) << "the writable operator[] adds a default entry";
}

TEST(ListTest, ListIndexFailuresLeaveTheListUnchanged) {
  struct Case {
    const char* name;
    std::function<void(List<int>&)> op;
    const char* condition;
  };
  // Each list holds two elements, so 2 is the first index that cannot be read or removed.
  // Insertion also accepts 2, which means appending, and fails from 3 on.
  const Case cases[] = {
      {"operator[] -1", [](List<int>& l) { l[-1] = 0; }, "index >= 0 && index < size()"},
      {"operator[] size", [](List<int>& l) { l[2] = 0; }, "index >= 0 && index < size()"},
      {"removeAt size", [](List<int>& l) { l.removeAt(2); }, "index >= 0 && index < size()"},
      {"removeAt -1", [](List<int>& l) { l.removeAt(-1); }, "index >= 0 && index < size()"},
      {"insert size+1", [](List<int>& l) { l.insert(3, 0); }, "index >= 0 && index <= size()"},
      {"insert -1", [](List<int>& l) { l.insert(-1, 0); }, "index >= 0 && index <= size()"},
  };
  for (const Case& c : cases) {
    List<int> l;
    l << 1 << 2;
    // A second owner of the same storage: had the failing call detached l first, the two addresses
    // compared below would differ.
    List<int> sharer = l;
    try {
      c.op(l);
      ADD_FAILURE() << c.name << " did not fail";
    } catch (const tyk::core::Exception& e) {
      // The message must quote the violated condition, which tells the insert check (index <=
      // size()) from the others (index < size()).
      EXPECT_NE(std::string(e.what()).find(c.condition), std::string::npos) << c.name << ": " << e.what();
    }
    List<int> expected;
    expected << 1 << 2;
    EXPECT_TRUE(l == expected) << c.name;
    EXPECT_EQ(storage(static_cast<const List<int>&>(l)), storage(static_cast<const List<int>&>(sharer)))
        << c.name << " must not detach";
  }
}

TEST(ListTest, ListOperations) {
  StringList l;
  l << "a"
    << "b"
    << "a";
  struct Case {
    const char* value;
    int from;
    int expected;
  };
  // The search starts at from and includes it: in a, b, a, starting at 1 skips the first match and
  // finds index 2. Starting at 3, the size, finds nothing and is no error.
  const Case cases[] = {{"a", 0, 0}, {"a", 1, 2}, {"c", 0, -1}, {"a", 3, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(l.indexOf(c.value, c.from), c.expected) << c.value << " from " << c.from;
  }
  EXPECT_EQ(StringList().indexOf("a", 0), -1);

  StringList copy = l;
  // removeAll returns how many elements went, and l must keep its three because copy detaches.
  EXPECT_EQ(copy.removeAll("a"), 2);
  EXPECT_EQ(copy.size(), 1);
  EXPECT_EQ(copy.removeAll("zz"), 0);
  EXPECT_EQ(l.size(), 3);

  List<int> li;
  li.insert(0, 4);
  li.insert(1, 5);
  // append returns an iterator to the new element, hence the dereference.
  EXPECT_EQ(*li.append(6), 6);
  li.removeAt(0);
  EXPECT_TRUE(li == (List<int>() << 5 << 6));
  List<int>::iterator last = li.begin();
  ++last;
  EXPECT_EQ(li.erase(last), li.end());
}
