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

TEST(MeanBufferTest, Resize) {
  MeanBuffer<float> buffer(4, 2.0f);
  buffer.add(6.0f); // slots 2, 6, 2, 2
  buffer.resize(4);
  EXPECT_EQ(3.0f, buffer.mean());
  buffer.resize(2); // slots 2, 6
  EXPECT_EQ(4.0f, buffer.mean());
  buffer.add(10.0f); // slots 10, 6
  EXPECT_EQ(8.0f, buffer.mean());
  buffer.resize(4); // slots 10, 6, 2, 2
  EXPECT_EQ(5.0f, buffer.mean());
  buffer.add(2.0f); // index 1: slots 10, 2, 2, 2
  EXPECT_EQ(4.0f, buffer.mean());

  MeanBuffer<float> wrapped(4, 0.0f);
  for (float s : {1.0f, 2.0f, 3.0f}) {
    wrapped.add(s); // slots 0, 1, 2, 3 with index 3
  }
  wrapped.resize(2); // index 3 no longer exists: slots 0, 1 with index 0
  EXPECT_EQ(0.5f, wrapped.mean());
  wrapped.add(5.0f); // slot 1
  EXPECT_EQ(2.5f, wrapped.mean());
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
