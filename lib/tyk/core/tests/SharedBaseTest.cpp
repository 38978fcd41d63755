/*
 * Checks that copies of a container share storage until one of them is written, and that the write
 * then affects that copy alone. The first test does this on one thread for vectors, lists and
 * maps; the second has six threads copy and change the same shared sources at once.
 */
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "TestValues.h"

#include "tyk/core/List.h"
#include "tyk/core/Map.h"
#include "tyk/core/Vector.h"
#include "tyk/core/variant/Variant.h"

using tyk::core::List;
using tyk::core::Map;
using tyk::core::Vector;
using tyk::core::variant::Variant;

TEST(SharedBaseTest, WritesThroughAnySharerDetachOnlyThatSharer) {
  Vector<int> a = ints({1, 2});
  Vector<int> b = a;
  Vector<int> c = a;
  c[0] = 7;
  b.clear();
  EXPECT_EQ(a, ints({1, 2}));
  EXPECT_TRUE(b.isEmpty());
  EXPECT_EQ(c, ints({7, 2}));

  List<std::string> la;
  la << "x"
     << "y";
  List<std::string> lb = la;
  // Equal addresses prove that the copy shares storage; without this the checks below would also
  // pass for a deep copy.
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

// Run under ThreadSanitizer as well.
TEST(SharedBaseTest, SharedContainersCopiedAndWrittenAcrossThreads) {
  Vector<float> source;
  for (int i = 0; i < 100; ++i) {
    source.append(static_cast<float>(i));
  }
  Map<int, Variant> named;
  named.insert(1, Variant(source));
  const Variant shared(source);

  std::vector<std::thread> workers;
  std::vector<float> sums(6, 0.0f);
  for (int t = 0; t < 6; ++t) {
    // The threads only read shared and named, and each writes its own element of sums, which was
    // sized beforehand, so the test itself needs no lock.
    workers.emplace_back([&, t]() {
      for (int round = 0; round < 200; ++round) {
        Vector<float> mine = shared.get<Vector<float>>(); // shares the payload's record
        Map<int, Variant> m = named;
        mine[0] = static_cast<float>(t); // detaches this copy only
        mine.append(1.0f);
        m.insert(t + 10, Variant(mine));
        // Element 0 is t after the write and element 99 still holds 99 from the source, so thread
        // 3 stores 102.
        sums[t] = mine.at(0) + static_cast<const Vector<float>&>(mine).at(99);
      }
    });
  }
  for (std::thread& w : workers) {
    w.join();
  }
  for (int t = 0; t < 6; ++t) {
    EXPECT_EQ(sums[t], static_cast<float>(t) + 99.0f);
  }
  EXPECT_EQ(shared.get<Vector<float>>().at(0), 0.0f) << "the payload never changed";
  EXPECT_EQ(source.size(), 100);
  EXPECT_EQ(named.size(), 1);
}
