#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "tyk/core/memory/MeanBuffer.h"

using namespace tyk::core;
using tyk::core::memory::MeanBuffer;

TEST(MeanBufferTest, MovingMean) {
  MeanBuffer<float> buffer(4, 2.0f);
  EXPECT_EQ(2.0f, buffer.mean());
  buffer.add(6.0f);
  EXPECT_EQ(3.0f, buffer.mean());
  for (int i = 0; i < 4; ++i) {
    buffer.add(6.0f);
  }
  EXPECT_EQ(6.0f, buffer.mean());
  buffer.reset();
  EXPECT_EQ(2.0f, buffer.mean());
}

// A resize keeps the newest values in their order: a smaller buffer drops the oldest, a larger
// one adds slots of the initial value as the oldest, and later adds overwrite the oldest first.
TEST(MeanBufferTest, ResizeKeepsTheNewestValues) {
  MeanBuffer<float> buffer(4, 2.0f);
  buffer.add(6.0f); // oldest to newest: 2, 2, 2, 6
  buffer.resize(4);
  EXPECT_EQ(3.0f, buffer.mean());
  buffer.resize(2); // 2, 6
  EXPECT_EQ(4.0f, buffer.mean());
  buffer.add(10.0f); // 6, 10
  EXPECT_EQ(8.0f, buffer.mean());
  buffer.resize(4); // 2, 2, 6, 10
  EXPECT_EQ(5.0f, buffer.mean());
  buffer.add(2.0f); // 2, 6, 10, 2: an added slot goes first
  EXPECT_EQ(5.0f, buffer.mean());
  buffer.add(4.0f); // 6, 10, 2, 4
  EXPECT_EQ(5.5f, buffer.mean());

  // The ring's position anywhere, the newest values at its end of the vector or wrapped round.
  MeanBuffer<float> wrapped(4, 0.0f);
  for (float s : {1.0f, 2.0f, 3.0f}) {
    wrapped.add(s); // 0, 1, 2, 3
  }
  wrapped.resize(2); // 2, 3
  EXPECT_EQ(2.5f, wrapped.mean());
  wrapped.add(5.0f); // 3, 5
  EXPECT_EQ(4.0f, wrapped.mean());

  MeanBuffer<float> round(3, 0.0f);
  for (float s : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}) {
    round.add(s); // 3, 4, 5, the newest in the second slot
  }
  round.resize(2); // 4, 5
  EXPECT_EQ(4.5f, round.mean());
  round.resize(5); // 0, 0, 0, 4, 5
  EXPECT_EQ(1.8f, round.mean());
  round.add(6.0f); // 0, 0, 4, 5, 6
  EXPECT_EQ(3.0f, round.mean());
}

TEST(MeanBufferTest, KeepsAtLeastOneSlot) {
  MeanBuffer<float> empty(0, 2.0f);
  EXPECT_EQ(2.0f, empty.mean());
  empty.add(4.0f);
  EXPECT_EQ(4.0f, empty.mean());

  for (int size : {0, -3}) {
    MeanBuffer<float> buffer(3, 1.0f);
    buffer.resize(size);
    EXPECT_EQ(1.0f, buffer.mean()) << size;
    buffer.add(7.0f);
    EXPECT_EQ(7.0f, buffer.mean()) << size;
    EXPECT_TRUE(std::isfinite(buffer.mean())) << size;
  }
}
