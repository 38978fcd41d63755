#include "tessil/thread/CacheLineArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "tessil/thread/CacheLineAllocated.h"

namespace {

class alignas(64) Session : public util::CacheLineAllocated {
public:
  explicit Session(int id = 0) : id(id) {}
  virtual ~Session() = default;
  int id;
  char hot[40] = {};
};

class LargeSession : public Session {
public:
  char cold[util::CacheLineArena::MaxObjectBytes] = {};
};

std::uintptr_t address(const void* object) { return reinterpret_cast<std::uintptr_t>(object); }

bool fromArena(const void* object) { return util::CacheLineArena::holds(object); }

/// Whether objects made in a scope come from the arena in this build (not with the address
/// sanitizer, which is to see each object's own end).
bool arenaInUse() {
  util::CacheLineArena arena;
  const util::CacheLineArena::Scope scope(arena);
  return util::CacheLineArena::current() == &arena;
}

TEST(CacheLineArenaTest, ObjectsMadeInAScopeLieOneAfterAnotherInTheOrderTheyAreMade) {
  if (!arenaInUse()) {
    GTEST_SKIP() << "the arena is off in this build";
  }
  const std::size_t chunksBefore = util::CacheLineArena::chunksInUse();
  std::vector<std::unique_ptr<Session>> sessions;
  {
    util::CacheLineArena arena;
    const util::CacheLineArena::Scope scope(arena);
    for (int i = 0; i < 100; ++i) {
      sessions.emplace_back(new Session(i));
    }
    EXPECT_EQ(chunksBefore + 1, util::CacheLineArena::chunksInUse());
  }
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    EXPECT_EQ(0u, address(sessions[i].get()) % 64) << i;
    EXPECT_TRUE(fromArena(sessions[i].get())) << i;
    if (i > 0) {
      // The next cache line after the object: no room goes to anything between them.
      EXPECT_EQ(address(sessions[i - 1].get()) + sizeof(Session), address(sessions[i].get())) << i;
    }
  }
  // The objects outlive the arena; the chunk goes with the last of them, and its place is no
  // arena's any more (the system may hand it to the heap next).
  sessions.resize(1);
  EXPECT_EQ(chunksBefore + 1, util::CacheLineArena::chunksInUse());
  const void* const gone = sessions.front().get();
  sessions.clear();
  EXPECT_EQ(chunksBefore, util::CacheLineArena::chunksInUse());
  EXPECT_FALSE(util::CacheLineArena::holds(gone));
}

TEST(CacheLineArenaTest, OutsideAScopeAndForLargeObjectsTheHeapServes) {
  if (!arenaInUse()) {
    GTEST_SKIP() << "the arena is off in this build";
  }
  util::CacheLineArena arena;
  std::unique_ptr<Session> inScope;
  std::unique_ptr<Session> large;
  {
    const util::CacheLineArena::Scope scope(arena);
    inScope.reset(new Session);
    large.reset(new LargeSession);
    {
      // An inner scope of another arena, then the outer one again.
      util::CacheLineArena inner;
      const util::CacheLineArena::Scope innerScope(inner);
      EXPECT_EQ(&inner, util::CacheLineArena::current());
    }
    EXPECT_EQ(&arena, util::CacheLineArena::current());
  }
  EXPECT_EQ(nullptr, util::CacheLineArena::current());
  const std::unique_ptr<Session> outside(new Session);
  EXPECT_TRUE(fromArena(inScope.get()));
  EXPECT_FALSE(fromArena(large.get()));
  EXPECT_FALSE(fromArena(outside.get()));
  EXPECT_EQ(0u, address(large.get()) % 64);
  EXPECT_EQ(0u, address(outside.get()) % 64);
}

TEST(CacheLineArenaTest, FullChunksMoveOnToLargerOnesAndEachGoesWithItsLastObjectOnAnyThread) {
  if (!arenaInUse()) {
    GTEST_SKIP() << "the arena is off in this build";
  }
  const std::size_t chunksBefore = util::CacheLineArena::chunksInUse();
  // Objects of one cache line each that fill the chunks of 64 KB doubling up to 2 MB (together
  // 4 MB less 64 KB) and two more of 2 MB exactly; the first line of each chunk is its head.
  static_assert(sizeof(Session) == 64, "one line");
  const int count = static_cast<int>(
      (4 * util::CacheLineArena::ChunkBytes - util::CacheLineArena::FirstChunkBytes) / 64 - 8);
  std::vector<std::unique_ptr<Session>> sessions;
  {
    util::CacheLineArena arena;
    const util::CacheLineArena::Scope scope(arena);
    for (int i = 0; i < count; ++i) {
      sessions.emplace_back(new Session(i));
      sessions.back()->hot[39] = static_cast<char>(i);
    }
    // 64, 128, 256, 512, 1024, 2048, 2048 and 2048 KB.
    EXPECT_EQ(chunksBefore + 8, util::CacheLineArena::chunksInUse());
  }
  std::size_t jumps = 0;
  for (int i = 0; i < count; ++i) {
    ASSERT_TRUE(fromArena(sessions[i].get())) << i;
    if (i > 0 && address(sessions[i].get()) != address(sessions[i - 1].get()) + 64) {
      ++jumps;
    }
  }
  EXPECT_EQ(7u, jumps) << "one jump to each next chunk";

  for (int i = 0; i < count; ++i) {
    ASSERT_EQ(i, sessions[i]->id);
    ASSERT_EQ(static_cast<char>(i), sessions[i]->hot[39]);
  }
  // Half of the objects go on other threads, the rest here.
  std::vector<std::unique_ptr<Session>> others;
  for (int i = 0; i < count; i += 2) {
    others.push_back(std::move(sessions[i]));
  }
  std::thread first([&others] {
    for (std::size_t i = 0; i < others.size(); i += 2) {
      others[i].reset();
    }
  });
  std::thread second([&others] {
    for (std::size_t i = 1; i < others.size(); i += 2) {
      others[i].reset();
    }
  });
  sessions.clear();
  first.join();
  second.join();
  EXPECT_EQ(chunksBefore, util::CacheLineArena::chunksInUse());
}

} // namespace
