/*
 * Checks that a map keeps one entry per key, replaces the value on a repeated insert, iterates in
 * key order whatever the insertion order, and returns from remove the number of entries removed.
 */
#include <string>

#include <gtest/gtest.h>

#include "tyk/core/Map.h"

using tyk::core::Map;

TEST(MapTest, MapInsertReplacesAndRemoveCounts) {
  Map<std::string, int> m;
  m.insert("b", 1);
  m.insert("a", 2);
  m.insert("b", 3);
  EXPECT_EQ(m.size(), 2);
  std::string order;
  for (Map<std::string, int>::const_iterator it = m.constBegin(); it != m.constEnd(); ++it) {
    order += it->first + std::to_string(it->second);
  }
  EXPECT_EQ(order, "a2b3") << "one entry per key, new value, key order";
  EXPECT_EQ(m.remove("zz"), 0);
  EXPECT_EQ(m.remove("a"), 1);
  EXPECT_EQ(m.size(), 1);
  Map<std::string, int>::iterator it = m.begin();
  EXPECT_EQ(m.erase(it), m.end());
}
