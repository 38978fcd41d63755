/*
 * Checks that a byte array copies the bytes it is built from, keeps a zero byte after them, and
 * shares its storage with copies of itself.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "tyk/core/Exception.h"
#include "tyk/core/memory/ByteArray.h"

using namespace tyk::core;
using tyk::core::memory::ByteArray;
using tyk::core::memory::ByteArrayConst;

TEST(ByteArrayTest, EmptyAndCopiedBytes) {
  const ByteArray empty;
  EXPECT_EQ(0, empty.size());
  ASSERT_NE(nullptr, empty.constData_s());
  EXPECT_EQ('\0', empty.constData_s()[0]);

  char source[] = {'a', '\0', 'b', 'c'};
  const ByteArray bytes(source, 4);
  // Changing the source afterwards shows that the array holds its own copy. The embedded zero
  // shows that the length comes from the count, not from a terminator.
  source[0] = 'x';
  EXPECT_EQ(4, bytes.size());
  EXPECT_EQ(0, std::memcmp("a\0bc", bytes.constData_s(), 4));
  EXPECT_EQ('\0', bytes.constData_s()[4]);
  EXPECT_EQ(static_cast<const void*>(bytes.constData()), static_cast<const void*>(bytes.constData_s()));

  // A count of zero or less gives an empty array even when the pointer is valid.
  for (int count : {0, -5}) {
    EXPECT_EQ(0, ByteArray("abc", count).size()) << count;
  }
  EXPECT_EQ(0, ByteArray(nullptr, 0).size());
  // A null pointer is accepted only when there is nothing to copy.
  EXPECT_THROW(ByteArray(nullptr, 3), Exception);
}

TEST(ByteArrayTest, CopiesShareTheirBytes) {
  const ByteArray bytes("shared", 6);
  const ByteArray copy(bytes);
  const ByteArrayConst asConst(bytes);
  ByteArray assigned;
  assigned = copy;
  for (const ByteArrayConst* b :
       {static_cast<const ByteArrayConst*>(&copy), &asConst, static_cast<const ByteArrayConst*>(&assigned)}) {
    EXPECT_EQ(bytes.constData(), b->constData());
    EXPECT_EQ(6, b->size());
  }
}
