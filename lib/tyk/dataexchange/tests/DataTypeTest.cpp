/*
 * Pins the numbers and names of the channel types and the rules for comparing two values. Two
 * tests walk tables of cases, from number to name and from name to type; the third compares
 * Variants made separately with Variants copied from one another.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include <QByteArray>

#include "tyk/core/Vector.h"
#include "tyk/dataexchange/DataType.h"

using namespace tyk::dataexchange;
using tyk::core::variant::Variant;

// Numbers between and outside the known types, such as 5, 11 or -1, must give the text NOTYPE.
TEST(DataTypeTest, NamesOfEveryValue) {
  const struct {
    int value;
    const char* name;
  } cases[] = {{0, "NOTYPE"},     {1, "U32"},        {2, "I32"},     {3, "FLOAT32"},
               {4, "STRING"},     {5, "NOTYPE"},     {7, "NOTYPE"},  {8, "NOTYPE"},
               {9, "FLOATARRAY"}, {10, "BYTEARRAY"}, {11, "NOTYPE"}, {-1, "NOTYPE"}};
  for (const auto& c : cases) {
    EXPECT_STREQ(c.name, dataTypeName(static_cast<DataType>(c.value))) << c.value;
  }
}

// Trailing text is tolerated for some names, so STRINGS is still STRING, but BYTEARRAYS is NOTYPE.
// FLOAT alone is too short to match FLOAT32 or FLOATARRAY, and case counts.
TEST(DataTypeTest, TypesFromNamesByPrefix) {
  const struct {
    const char* name;
    DataType type;
  } cases[] = {{"U32", U32},
               {"U32x", U32},
               {"I32", I32},
               {"FLOAT32", FLOAT32},
               {"FLOAT32x", FLOAT32},
               {"FLOAT", NOTYPE},
               {"STRING", STRING},
               {"STRINGS", STRING},
               {"FLOATARRAY", FLOATARRAY},
               {"BYTEARRAY", BYTEARRAY},
               {"BYTEARRAYS", NOTYPE},
               {"NOTYPE", NOTYPE},
               {"u32", NOTYPE},
               {"", NOTYPE}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.type, dataTypeFromName(c.name)) << c.name;
  }
  EXPECT_EQ(NOTYPE, dataTypeFromName(nullptr));
}

TEST(DataTypeTest, EqualityBySameStampOrByChannelType) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Made separately, two NaNs are compared as floats and so differ; the copies of one NaN below
  // are equal.
  EXPECT_FALSE(isEqual(Variant::fromFloat(nan), Variant::fromFloat(nan), FLOAT32));
  EXPECT_TRUE(isEqual(Variant::fromFloat(1.5f), Variant::fromDouble(1.5), FLOAT32));
  EXPECT_TRUE(isEqual(Variant::fromUInt(7), Variant::fromInt(7), U32));
  EXPECT_TRUE(isEqual(Variant::fromInt(-3), Variant::fromStdString("-3"), I32));
  EXPECT_TRUE(isEqual(Variant::fromStdString("ab"), Variant::fromStdString("ab"), STRING));
  EXPECT_FALSE(isEqual(Variant::fromStdString("ab"), Variant::fromStdString("abc"), STRING));
  EXPECT_FALSE(isEqual(Variant::fromInt(1), Variant::fromInt(2), I32));

  tyk::core::Vector<float> array;
  array << 1.0f;
  const Variant a(array);
  // Arrays made separately differ even with the same content.
  EXPECT_FALSE(isEqual(a, Variant(array), FLOATARRAY));
  EXPECT_FALSE(isEqual(Variant(QByteArray("x")), Variant(QByteArray("x")), BYTEARRAY));
  const Variant n = Variant::fromFloat(nan);
  for (DataType type : {U32, I32, FLOAT32, STRING, FLOATARRAY, BYTEARRAY, NOTYPE}) {
    // A copy equals its source under every type, even one that does not fit the value.
    const Variant copy = a;
    EXPECT_TRUE(isEqual(copy, a, type)) << type;
    EXPECT_TRUE(isEqual(n, Variant(n), type)) << type;
  }
}
