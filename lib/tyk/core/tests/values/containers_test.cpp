/*
 * Checks the containers that share storage between copies until one of them writes: Vector, List,
 * Map and StringList. Sharing is observed by comparing element addresses through const access, and
 * detaching by writing through one copy and looking at the others. The remaining tests fix
 * behaviour at the edges, where the types differ: Vector clamps an insert position, while List
 * throws on a bad index and must leave its contents and its sharing untouched.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tyk/core/Exception.h"
#include "tyk/core/List.h"
#include "tyk/core/Map.h"
#include "tyk/core/StringList.h"
#include "tyk/core/Vector.h"

using tyk::core::List;
using tyk::core::Map;
using tyk::core::StringList;
using tyk::core::Vector;

namespace {

Vector<int> ints(std::initializer_list<int> values) {
  Vector<int> v;
  for (int i : values) {
    v.append(i);
  }
  return v;
}

// The address of the first element stands for the storage, so two containers with the same result
// share it. The container must not be empty, because begin() is dereferenced, and the const
// parameter selects the const begin().
template <class C>
const void* storage(const C& c) {
  return &*c.begin();
}

} // namespace

TEST(SharedContainers, VectorCopySharesUntilFirstWrite) {
  Vector<int> a = ints({1, 2, 3});
  Vector<int> b;
  b = a;
  // Reading through const references selects the const overloads, so looking at the storage cannot
  // itself cause a detach.
  const Vector<int>& ca = a;
  const Vector<int>& cb = b;
  EXPECT_EQ(ca.constData(), cb.constData()) << "a copy shares storage";
  // Const reads never detach.
  EXPECT_EQ(cb.at(1), 2);
  EXPECT_EQ(cb[2], 3);
  EXPECT_EQ(cb.value(7), 0);
  EXPECT_EQ(ca.constData(), cb.constData());

  b.append(4);
  EXPECT_NE(ca.constData(), cb.constData()) << "the writer got a private record";
  EXPECT_EQ(a, ints({1, 2, 3}));
  EXPECT_EQ(b, ints({1, 2, 3, 4}));

  // Writing to an unshared vector never allocates a new record.
  const int* before = cb.constData();
  // This vector already became the sole owner when it appended, so a further write has to stay in
  // the same storage.
  b[0] = 9;
  EXPECT_EQ(before, cb.constData());
}

TEST(SharedContainers, WritesThroughAnySharerDetachOnlyThatSharer) {
  Vector<int> a = ints({1, 2});
  Vector<int> b = a;
  Vector<int> c = a;
  // Three vectors share one record here. A write through one and a clear of another must both
  // leave the first as it was.
  c[0] = 7;
  b.clear();
  EXPECT_EQ(a, ints({1, 2}));
  EXPECT_TRUE(b.isEmpty());
  EXPECT_EQ(c, ints({7, 2}));

  List<std::string> la;
  la << "x" << "y";
  List<std::string> lb = la;
  EXPECT_EQ(storage(static_cast<const List<std::string>&>(la)),
            storage(static_cast<const List<std::string>&>(lb)));
  lb.removeAll("x");
  EXPECT_EQ(la.size(), 2);
  EXPECT_EQ(lb.size(), 1);

  Map<std::string, int> ma;
  ma.insert("k", 1);
  Map<std::string, int> mb = ma;
  mb.insert("n", 2);
  EXPECT_FALSE(ma.contains("n"));
  EXPECT_TRUE(mb.contains("n"));
}

TEST(SharedContainers, ResizeAndInsertClamp) {
  struct Case {
    int position;
    Vector<int> expected;
  };
  // Positions below zero insert at the front and positions past the end append, so 13 in a vector
  // of three acts like 3.
  const Case cases[] = {
      {-5, ints({9, 1, 2, 3})},
      {0, ints({9, 1, 2, 3})},
      {1, ints({1, 9, 2, 3})},
      {3, ints({1, 2, 3, 9})},
      {3 + 10, ints({1, 2, 3, 9})},
  };
  for (const Case& c : cases) {
    Vector<int> v = ints({1, 2, 3});
    v.insert(c.position, 9);
    EXPECT_EQ(v, c.expected) << "insert at " << c.position;
  }
  Vector<int> empty;
  empty.insert(0, 5);
  EXPECT_EQ(empty, ints({5}));

  Vector<int> a = ints({1, 2, 3, 4, 5});
  Vector<int> b = a;
  // A negative size is ignored before anything is written, so the storage remains shared.
  b.resize(-1);
  EXPECT_EQ(static_cast<const Vector<int>&>(a).constData(), static_cast<const Vector<int>&>(b).constData())
      << "resize(-1) keeps the sharing";
  b.resize(3);
  EXPECT_EQ(b, ints({1, 2, 3}));
  Vector<int> one = ints({1});
  // The second argument fills only the added places; the existing 1 stays.
  one.resize(3, 8);
  EXPECT_EQ(one, ints({1, 8, 8}));
}

TEST(SharedContainers, GuardedReads) {
  const Vector<int> v = ints({4, 5});
  const List<int> l = []() {
    List<int> r;
    r << 4 << 5;
    return r;
  }();
  // These indexes lie just outside both ends and far beyond. value() answers with the given
  // default, or a default-constructed element, instead of failing.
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
  // The const operator[] must return a default for an absent key without inserting it, while the
  // writable one further down does insert.
  EXPECT_EQ(cm["missing"], 0);
  EXPECT_EQ(cm.value("missing", 7), 7);
  EXPECT_FALSE(m.contains("missing")) << "the const operator[] never adds a key";
  EXPECT_EQ(m.size(), 1);
  m["added"];
  EXPECT_TRUE(m.contains("added")) << "the writable operator[] adds a default entry";
}

TEST(SharedContainers, Equality) {
  EXPECT_NE(ints({1, 2}), ints({1, 2, 3}));
  EXPECT_EQ(ints({1, 2}), ints({1, 2}));
  EXPECT_NE(ints({1, 2}), ints({2, 1}));

  Vector<float> f;
  f << 1.0f << std::numeric_limits<float>::quiet_NaN();
  Vector<float> copy = f;
  // These two share storage, so equality must not take a shortcut on equal addresses: elements
  // have to be compared, and NaN differs from itself.
  EXPECT_NE(f, copy) << "a NaN element differs from itself";
  EXPECT_FALSE(f == copy);
  Vector<float> zeros;
  zeros << 0.0f;
  Vector<float> negZeros;
  negZeros << -0.0f;
  EXPECT_EQ(zeros, negZeros);

  List<int> a;
  a << 1 << 2;
  List<int> b;
  b << 1 << 2;
  EXPECT_FALSE(a != b);
  b << 3;
  EXPECT_TRUE(a != b);
}

TEST(SharedContainers, BoolVectorIsPacked) {
  Vector<bool> v(9u);
  // With nine flags the last lies beyond the first eight bits. Setting it must leave its neighbour
  // at 7 clear.
  v[8] = true;
  EXPECT_TRUE(v.at(8));
  EXPECT_FALSE(v.at(7));
  EXPECT_EQ(v.size(), 9);
}

TEST(SharedContainers, MapInsertReplacesAndRemoveCounts) {
  Map<std::string, int> m;
  m.insert("b", 1);
  m.insert("a", 2);
  m.insert("b", 3);
  EXPECT_EQ(m.size(), 2);
  std::string order;
  // Iteration follows key order, not insertion order, and the second insert of "b" replaces its
  // value, so the text reads a2b3.
  for (Map<std::string, int>::const_iterator it = m.constBegin(); it != m.constEnd(); ++it) {
    order += it->first + std::to_string(it->second);
  }
  EXPECT_EQ(order, "a2b3") << "one entry per key, new value, key order";
  EXPECT_EQ(m.remove("zz"), 0);
  EXPECT_EQ(m.remove("a"), 1);
  EXPECT_EQ(m.size(), 1);
  Map<std::string, int>::iterator it = m.begin();
  // Only "b" is left at this point, so erasing it returns the end.
  EXPECT_EQ(m.erase(it), m.end());
}

TEST(SharedContainers, ListIndexFailuresLeaveTheListUnchanged) {
  struct Case {
    const char* name;
    std::function<void(List<int>&)> op;
    const char* condition;
  };
  // Each condition is text that the exception's message must contain, so rewording the checks in
  // List breaks this test. Inserting at index size() is allowed, which is why insert is tried at 3
  // in a list of two.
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
    // A second owner makes an early detach visible: the index has to be checked before the list
    // prepares its storage for writing.
    List<int> sharer = l;
    try {
      c.op(l);
      ADD_FAILURE() << c.name << " did not fail";
    } catch (const tyk::core::Exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.condition), std::string::npos) << c.name << ": " << e.what();
    }
    List<int> expected;
    expected << 1 << 2;
    EXPECT_TRUE(l == expected) << c.name;
    EXPECT_EQ(storage(static_cast<const List<int>&>(l)), storage(static_cast<const List<int>&>(sharer)))
        << c.name << " must not detach";
  }
}

TEST(SharedContainers, ListOperations) {
  StringList l;
  l << "a" << "b" << "a";
  struct Case {
    const char* value;
    int from;
    int expected;
  };
  // The search starts at the given index: "a" from 1 skips the first match and finds 2. Starting
  // at the size finds nothing and gives -1.
  const Case cases[] = {{"a", 0, 0}, {"a", 1, 2}, {"c", 0, -1}, {"a", 3, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(l.indexOf(c.value, c.from), c.expected) << c.value << " from " << c.from;
  }
  EXPECT_EQ(StringList().indexOf("a", 0), -1);

  StringList copy = l;
  // The return value is the number of elements removed, and the original list keeps its three.
  EXPECT_EQ(copy.removeAll("a"), 2);
  EXPECT_EQ(copy.size(), 1);
  EXPECT_EQ(copy.removeAll("zz"), 0);
  EXPECT_EQ(l.size(), 3);

  List<int> li;
  li.insert(0, 4);
  li.insert(1, 5);
  // append() returns a position that refers to the new element, hence the dereference.
  EXPECT_EQ(*li.append(6), 6);
  li.removeAt(0);
  EXPECT_TRUE(li == (List<int>() << 5 << 6));
  List<int>::iterator last = li.begin();
  ++last;
  // Erasing the last element returns the end, which is the position that follows it.
  EXPECT_EQ(li.erase(last), li.end());
}
