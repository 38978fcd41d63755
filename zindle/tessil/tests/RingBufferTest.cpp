/*
 * Pins down how a fixed-size ring behaves when used as a port: it is filled once, then each write
 * is a pop followed by a push, and top() shows the newest value. That holds only while the ring is
 * full; part-filled, top() and pop() read the slot before the oldest element. The tests also
 * compare the combined popPush and the variant without a mutex against the plain ring, check that
 * failed preconditions change nothing, and run one writer against one reader.
 */
#include "tessil/RingBuffer.h"

#include "tyk/core/variant/Variant.h"

#include "FailureText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

using tessiltest::failureText;

namespace {

using tyk::core::variant::Variant;

// Leaves the buffer full of v, the state that port use starts from. The clear() has to come first
// because push() on a full buffer fails.
void reset(util::RingBuffer<int>& buffer, int v) {
  buffer.clear();
  for (std::uint32_t i = 0; i < buffer.getSize(); ++i) {
    buffer.push(v);
  }
}

TEST(RingBufferTest, SizeOneHoldsTheLastValue) {
  util::RingBuffer<std::string> buffer(1);
  buffer.push("a");
  EXPECT_EQ("a", buffer.top());
  EXPECT_TRUE(buffer.isFull());
  EXPECT_EQ("a", buffer.pop());
  EXPECT_TRUE(buffer.isEmpty());
  buffer.push("b");
  EXPECT_EQ("b", buffer.top());
}

// With n = 3 the ring starts as 7 7 7. A pop moves the reading position on to the oldest slot, and
// the push then overwrites that very slot, so top() returns the value just written.
TEST(RingBufferTest, PortUseKeepsTopOnTheNewestValueForEverySize) {
  for (std::uint32_t n = 1; n <= 5; ++n) {
    util::RingBuffer<int> buffer(n);
    reset(buffer, 7);
    EXPECT_EQ(7, buffer.top()) << n;
    // Twelve writes take even the largest ring, of five slots, round more than twice, so the wrap
    // at the end is passed at each size.
    for (int w = 1; w <= 12; ++w) {
      buffer.pop();
      buffer.push(w);
      EXPECT_EQ(w, buffer.top()) << n;
      EXPECT_TRUE(buffer.isFull()) << n;
    }
    EXPECT_EQ(12, buffer.pop()) << n;
    EXPECT_EQ(n, buffer.getSize());
  }
}

// popPush is pop() then push() in one: the same contents, top and order, for
// full and part-filled buffers of every size.
TEST(RingBufferTest, PopPushActsAsPopThenPush) {
  for (std::uint32_t n = 1; n <= 5; ++n) {
    // Starts at one, since popPush() fails on an empty buffer.
    for (std::uint32_t filled = 1; filled <= n; ++filled) {
      util::RingBuffer<int> combined(n);
      util::RingBuffer<int> separate(n);
      for (std::uint32_t i = 0; i < filled; ++i) {
        combined.push(static_cast<int>(100 + i));
        separate.push(static_cast<int>(100 + i));
      }
      for (int w = 1; w <= 12; ++w) {
        combined.popPush(w);
        separate.pop();
        separate.push(w);
        ASSERT_EQ(separate.top(), combined.top()) << n << " " << filled << " " << w;
        ASSERT_EQ(separate.isFull(), combined.isFull()) << n << " " << filled;
      }
      // Draining both compares the elements that top() did not show, and their order.
      while (!separate.isEmpty()) {
        ASSERT_EQ(separate.pop(), combined.pop()) << n << " " << filled;
      }
      EXPECT_TRUE(combined.isEmpty());
    }
  }
}

// A ring that its owner orders itself takes no lock and hands its newest element out in place, as
// a port buffer does; it holds what a locked ring holds, for every size.
TEST(RingBufferTest, ARingWithoutMutexKeepsItsNewestElementAtHandWhileFull) {
  for (std::uint32_t n = 1; n <= 5; ++n) {
    util::RingBuffer<int, util::NoMutex> ring(n);
    util::RingBuffer<int> locked(n);
    for (std::uint32_t i = 1; i <= n; ++i) {
      // A null pointer says that the ring is not full, so a caller has to test the result before
      // dereferencing it. With n = 3 it is null after 0, 1 and 2 pushes.
      EXPECT_EQ(nullptr, ring.newestInPlace()) << n << ": not full with " << i - 1;
      ring.push(static_cast<int>(i));
      locked.push(static_cast<int>(i));
    }
    for (int w = 1; w <= 12; ++w) {
      ASSERT_NE(nullptr, ring.newestInPlace()) << n;
      EXPECT_EQ(locked.top(), *ring.newestInPlace()) << n << " " << w;
      ring.popPush(w);
      locked.popPush(w);
      EXPECT_EQ(w, *ring.newestInPlace()) << n;
    }
    ring.pop();
    EXPECT_EQ(nullptr, ring.newestInPlace()) << n << ": popped";
    ring.clear();
    EXPECT_EQ(nullptr, ring.newestInPlace()) << n << ": cleared";
  }
}

TEST(RingBufferTest, PopPushOnAnEmptyBufferFailsAndChangesNothing) {
  util::RingBuffer<int> buffer(2);
  // The expected string is the text of the failed condition, including the space before the
  // parentheses, so rewording the check breaks the comparison.
  EXPECT_EQ("!isEmpty ()", failureText([&] { buffer.popPush(1); }));
  EXPECT_TRUE(buffer.isEmpty());
  buffer.push(5);
  buffer.push(6);
  EXPECT_EQ(6, buffer.top());
  // The full ring gives its newest value first and the older one after it, so the order is not
  // plain first in, first out.
  EXPECT_EQ(6, buffer.pop());
  EXPECT_EQ(5, buffer.pop());
}

// A fresh buffer starts where clear() leaves one: filled without clear(), top()
// is the newest value and the port use works from the first push.
TEST(RingBufferTest, FreshBufferFilledWithoutClearKeepsTopOnTheNewestValue) {
  for (std::uint32_t n = 1; n <= 5; ++n) {
    util::RingBuffer<int> buffer(n);
    for (std::uint32_t i = 1; i <= n; ++i) {
      buffer.push(static_cast<int>(i));
    }
    EXPECT_EQ(static_cast<int>(n), buffer.top()) << n;
    for (int w = 10; w <= 15; ++w) {
      buffer.pop();
      buffer.push(w);
      EXPECT_EQ(w, buffer.top()) << n;
    }
  }
}

// In three slots "a" and "b" fill the first two, while reading starts at the third, which still
// holds an empty string. The first pop therefore returns that string and the second returns "a";
// "b" is never returned, although two elements went in and two came out.
TEST(RingBufferTest, FreshBufferReadsTheSlotBeforeTheOldestElement) {
  util::RingBuffer<std::string> buffer(3);
  buffer.push("a");
  buffer.push("b");
  EXPECT_EQ("", buffer.top());
  EXPECT_EQ("", buffer.pop());
  EXPECT_EQ("a", buffer.pop());
}

TEST(RingBufferTest, IsFullExactlyWithNElements) {
  util::RingBuffer<int> buffer(3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(buffer.isFull());
    buffer.push(i);
  }
  EXPECT_TRUE(buffer.isFull());
  buffer.pop();
  EXPECT_FALSE(buffer.isFull());
  buffer.push(3);
  buffer.clear();
  EXPECT_TRUE(buffer.isEmpty());
  EXPECT_FALSE(buffer.isFull());
  EXPECT_EQ(3u, buffer.getSize());
}

// With a single slot the second push overwrites the place that both values were read from, so a
// reference into the ring would show 2 instead of 1.
TEST(RingBufferTest, ReturnedValuesAreCopiesThatLaterPushesLeaveAlone) {
  util::RingBuffer<Variant> buffer(1);
  buffer.push(Variant::fromInt(1));
  const Variant top = buffer.top();
  const Variant popped = buffer.pop();
  buffer.push(Variant::fromInt(2));
  EXPECT_EQ(1, top.toInt());
  EXPECT_EQ(1, popped.toInt());
  EXPECT_EQ(2, buffer.top().toInt());
}

TEST(RingBufferTest, BrokenPreconditionsFailWithTheirConditionAndChangeNothing) {
  EXPECT_EQ("n > 0", failureText([] { util::RingBuffer<int> empty(0); }));

  util::RingBuffer<int> buffer(2);
  EXPECT_EQ("!isEmpty ()", failureText([&] { buffer.top(); }));
  EXPECT_EQ("!isEmpty ()", failureText([&] { buffer.pop(); }));
  buffer.push(1);
  buffer.push(2);
  // The refused push must not overwrite a slot: top() still gives 2 afterwards.
  EXPECT_EQ("!isFull ()", failureText([&] { buffer.push(3); }));
  EXPECT_TRUE(buffer.isFull());
  EXPECT_EQ(2, buffer.top());
}

TEST(RingBufferTest, PortWrittenAndReadByTwoThreads) {
  // Every read is a whole value that was written. Between a pop and its push
  // a reader may see the oldest slot, so the values need not grow.
  constexpr int Writes = 20000;
  // Three slots keep two elements in the ring between a pop and its push. With one slot the ring
  // would be empty at that moment and the reader's top() would fail.
  util::RingBuffer<Variant> buffer(3);
  for (int i = 0; i < 3; ++i) {
    buffer.push(Variant::fromInt(0));
  }
  std::atomic<bool> done{false};
  // Written by the reader thread alone and read here only after join(), so it needs no atomic of
  // its own.
  bool written = true;

  std::thread reader([&] {
    while (!done.load()) {
      bool isInt = false;
      const int now = buffer.top().get<int>(&isInt);
      written = written && isInt && now >= 0 && now <= Writes;
    }
  });
  for (int w = 1; w <= Writes; ++w) {
    buffer.pop();
    buffer.push(Variant::fromInt(w));
  }
  done = true;
  reader.join();

  EXPECT_TRUE(written);
  EXPECT_EQ(Writes, buffer.top().toInt());
}

} // namespace
