/*
 * Checks a bounded buffer that keeps the newest variants in the order of their insertion. Tables
 * of small cases fill it with one-letter strings, and two helpers turn a range or the whole buffer
 * into text for comparison. Further tests cover iterating the last few values, resizing, taking
 * out the oldest and access to an empty buffer.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FilledHistory.h"
#include "plugin/gui/VariableHistoryBuffer.h"

namespace {

using namespace plugin::gui;
using plugin_test::filled;
using tyk::core::variant::Variant;

std::vector<std::string> texts(VariableHistoryBuffer::const_iterator from,
                               VariableHistoryBuffer::const_iterator to) {
  std::vector<std::string> result;
  for (; from != to; ++from) {
    result.push_back(from->toString());
  }
  return result;
}

std::vector<std::string> contents(const VariableHistoryBuffer& buffer) {
  return texts(buffer.begin(), buffer.end());
}

TEST(VariableHistoryBufferTest, InsertKeepsTheNewestAndReportsWhenTheOldestGoes) {
  const struct {
    std::size_t maxSize;
    std::vector<bool> dropped; // per insert of a, b, c, d
    std::vector<std::string> held;
  } cases[] = {
      {3, {false, false, false, true}, {"b", "c", "d"}},
      {1, {false, true, true, true}, {"d"}},
      {0, {false, true, true, true}, {"d"}},
      {5, {false, false, false, false}, {"a", "b", "c", "d"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxSize);
    const boost::shared_ptr<VariableHistoryBuffer> buffer = VariableHistoryBuffer::create(c.maxSize);
    std::vector<bool> dropped;
    // With maxSize 3 the first three inserts return false; d pushes out a and returns true,
    // leaving b, c, d. With maxSize 0 the buffer still holds the latest value, so it behaves like
    // size 1 while maxSize() goes on reporting 0.
    for (const char* value : {"a", "b", "c", "d"}) {
      dropped.push_back(buffer->insert(Variant(std::string(value))));
    }
    EXPECT_EQ(dropped, c.dropped);
    EXPECT_EQ(contents(*buffer), c.held);
    EXPECT_EQ(buffer->first().toString(), c.held.front());
    EXPECT_EQ(buffer->last().toString(), c.held.back());
    EXPECT_EQ(buffer->maxSize(), c.maxSize);
  }
}

TEST(VariableHistoryBufferTest, BeginIteratesTheNewestValues) {
  const boost::shared_ptr<VariableHistoryBuffer> buffer = filled(3, {"b", "c", "d"});
  const struct {
    // 0 stands for the whole history, and a number above the held count, such as 5 for three
    // values, is cut down to it.
    std::size_t n;
    std::vector<std::string> iterated;
  } cases[] = {{0, {"b", "c", "d"}}, {1, {"d"}}, {2, {"c", "d"}}, {3, {"b", "c", "d"}}, {5, {"b", "c", "d"}}};
  for (const auto& c : cases) {
    EXPECT_EQ(texts(buffer->begin(c.n), buffer->end()), c.iterated) << c.n;
  }
}

TEST(VariableHistoryBufferTest, ResizeDropsTheOldestAndPopTakesTheOldest) {
  const boost::shared_ptr<VariableHistoryBuffer> buffer = filled(3, {"b", "c", "d"});
  // Growing changes the limit alone; shrinking to 1 below drops c, the older of the two left.
  buffer->resize(5);
  EXPECT_EQ(contents(*buffer), (std::vector<std::string>{"b", "c", "d"}));
  buffer->pop();
  EXPECT_EQ(contents(*buffer), (std::vector<std::string>{"c", "d"}));
  buffer->resize(1);
  EXPECT_EQ(contents(*buffer), std::vector<std::string>{"d"});
  EXPECT_EQ(buffer->maxSize(), 1u);
  EXPECT_EQ(buffer->size(), 1u);
}

TEST(VariableHistoryBufferTest, EmptyHistoryAccessIsReportedWithoutTouchingMemory) {
  const boost::shared_ptr<VariableHistoryBuffer> buffer = VariableHistoryBuffer::create(2);
  EXPECT_TRUE(buffer->empty());
  // In a debug build the access must abort with a message containing empty; in a release build the
  // statement just runs, and the inner check wants an empty value.
  EXPECT_DEBUG_DEATH(EXPECT_TRUE(buffer->first().isEmpty()), "empty");
  EXPECT_DEBUG_DEATH(EXPECT_TRUE(buffer->last().isEmpty()), "empty");
  EXPECT_DEBUG_DEATH(buffer->pop(), "empty");
  EXPECT_TRUE(buffer->empty());
  EXPECT_EQ(buffer->begin(), buffer->end());
}

} // namespace
