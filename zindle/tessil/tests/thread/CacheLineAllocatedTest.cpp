#include "tessil/thread/CacheLineAllocated.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

int alive = 0;

class alignas(64) Session : public util::CacheLineAllocated {
public:
  explicit Session(bool fail = false) {
    if (fail) {
      throw std::runtime_error("no session");
    }
    ++alive;
  }
  virtual ~Session() { --alive; }
  char hot[24] = {};
};

class LargerSession : public Session {
public:
  std::vector<int> cold = std::vector<int>(100, 7);
  char more[200] = {};
};

bool onCacheLine(const void* object) { return reinterpret_cast<std::uintptr_t>(object) % 64 == 0; }

TEST(CacheLineAllocatedTest, ObjectsOfEverySizeStartOnACacheLineAndGoThroughTheirBase) {
  std::vector<std::unique_ptr<Session>> sessions;
  for (int i = 0; i < 200; ++i) {
    sessions.emplace_back(i % 2 ? new LargerSession : new Session);
    ASSERT_TRUE(onCacheLine(sessions.back().get())) << i;
    // Every byte of the object is its own: writing it all disturbs no other object.
    std::fill(std::begin(sessions.back()->hot), std::end(sessions.back()->hot), char(i));
  }
  EXPECT_EQ(200, alive);
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(char(i), sessions[i]->hot[23]);
  }
  sessions.clear();
  EXPECT_EQ(0, alive);
}

TEST(CacheLineAllocatedTest, AConstructorThatThrowsGivesItsMemoryBack) {
  // The sanitizer pass reports the block as a leak when the matching delete is not called.
  EXPECT_THROW(new Session(true), std::runtime_error);
  EXPECT_EQ(0, alive);
}

} // namespace
