/*
 * Checks the implicitly shared containers: when copies share storage and when a write separates
 * them, how out-of-range positions and sizes are handled, and how elements are compared. Storage
 * addresses serve as the evidence for sharing, since equal contents alone would not show it.
 */
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "TestValues.h"

#include "tyk/core/List.h"
#include "tyk/core/Vector.h"

using tyk::core::List;
using tyk::core::Vector;

TEST(VectorTest, VectorCopySharesUntilFirstWrite) {
  Vector<int> a = ints({1, 2, 3});
  Vector<int> b;
  b = a;
  // Reads go through const references because operator[] on a non-const vector is the writing form
  // and could separate the storage that is being compared.
  const Vector<int>& ca = a;
  const Vector<int>& cb = b;
  EXPECT_EQ(ca.constData(), cb.constData()) << "a copy shares storage";
  // Const reads never detach.
  EXPECT_EQ(cb.at(1), 2);
  EXPECT_EQ(cb[2], 3);
  // Index 7 is past the three elements, so value returns a default int, which is 0.
  EXPECT_EQ(cb.value(7), 0);
  EXPECT_EQ(ca.constData(), cb.constData());

  b.append(4);
  EXPECT_NE(ca.constData(), cb.constData()) << "the writer got a private record";
  EXPECT_EQ(a, ints({1, 2, 3}));
  EXPECT_EQ(b, ints({1, 2, 3, 4}));

  // Writing to an unshared vector never allocates a new record.
  const int* before = cb.constData();
  b[0] = 9;
  EXPECT_EQ(before, cb.constData());
}

TEST(VectorTest, ResizeAndInsertClamp) {
  struct Case {
    int position;
    Vector<int> expected;
  };
  // Positions are clamped to 0..size: -5 inserts at the front, and 13 in a vector of three
  // appends.
  const Case cases[] = {
      {-5, ints({9, 1, 2, 3})}, {0, ints({9, 1, 2, 3})},      {1, ints({1, 9, 2, 3})},
      {3, ints({1, 2, 3, 9})},  {3 + 10, ints({1, 2, 3, 9})},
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
  // A negative size is ignored: b keeps its five elements and does not even get storage of its
  // own.
  b.resize(-1);
  EXPECT_EQ(static_cast<const Vector<int>&>(a).constData(), static_cast<const Vector<int>&>(b).constData())
      << "resize(-1) keeps the sharing";
  b.resize(3);
  EXPECT_EQ(b, ints({1, 2, 3}));
  Vector<int> one = ints({1});
  // Growing from one element to three puts the given 8 into both new places.
  one.resize(3, 8);
  EXPECT_EQ(one, ints({1, 8, 8}));
}

TEST(VectorTest, Equality) {
  EXPECT_NE(ints({1, 2}), ints({1, 2, 3}));
  EXPECT_EQ(ints({1, 2}), ints({1, 2}));
  EXPECT_NE(ints({1, 2}), ints({2, 1}));

  Vector<float> f;
  // The copy holds the same bits, so a bytewise comparison would call the two equal; comparing
  // floats by value must not.
  f << 1.0f << std::numeric_limits<float>::quiet_NaN();
  Vector<float> copy = f;
  EXPECT_NE(f, copy) << "a NaN element differs from itself";
  EXPECT_FALSE(f == copy);
  Vector<float> zeros;
  zeros << 0.0f;
  // The opposite case: 0.0f and -0.0f differ in their bits but are equal as values.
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

TEST(VectorTest, BoolVectorIsPacked) {
  Vector<bool> v(9u);
  // Index 8 is the first one after a group of eight flags; setting it must not show up at its
  // neighbour 7.
  v[8] = true;
  EXPECT_TRUE(v.at(8));
  EXPECT_FALSE(v.at(7));
  EXPECT_EQ(v.size(), 9);
}
