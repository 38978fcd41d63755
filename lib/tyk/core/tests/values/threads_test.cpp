// Run under ThreadSanitizer as well: stamps drawn on many threads, and shared
// containers copied and written across threads.
#include <algorithm>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tyk/core/Map.h"
#include "tyk/core/Vector.h"
#include "tyk/core/variant/Variant.h"

using tyk::core::Map;
using tyk::core::Vector;
using tyk::core::variant::Variant;

// Each worker writes only to its own inner vector, and the outer one has its full size before the
// first thread starts, so no lock is needed.
TEST(Threads, StampsDrawnConcurrentlyAreUnique) {
  const int threads = 8;
  const int perThread = 20000;
  std::vector<std::vector<unsigned long long>> drawn(threads);
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    // t is captured by value because the loop goes on changing it while the worker runs.
    workers.emplace_back([&drawn, t]() {
      drawn[t].reserve(perThread);
      for (int i = 0; i < perThread; ++i) {
        drawn[t].push_back(Variant::fromInt(i).id().value());
      }
    });
  }
  // Joining first makes the workers' writes visible to this thread before they are read.
  for (std::thread& w : workers) {
    w.join();
  }
  std::set<unsigned long long> all;
  for (const auto& d : drawn) {
    all.insert(d.begin(), d.end());
  }
  // A set drops repeats, so one stamp drawn twice would leave fewer than 8 * 20000 = 160000
  // entries.
  EXPECT_EQ(all.size(), static_cast<std::size_t>(threads * perThread));
  EXPECT_EQ(all.count(tyk::core::variant::Id::null.value()), 0u);
}

TEST(Threads, SharedContainersCopiedAndWrittenAcrossThreads) {
  Vector<float> source;
  for (int i = 0; i < 100; ++i) {
    source.append(static_cast<float>(i));
  }
  Map<int, Variant> named;
  named.insert(1, Variant(source));
  const Variant shared(source);

  std::vector<std::thread> workers;
  // One slot per thread, so the workers never write to the same element.
  std::vector<float> sums(6, 0.0f);
  for (int t = 0; t < 6; ++t) {
    workers.emplace_back([&, t]() {
      for (int round = 0; round < 200; ++round) {
        Vector<float> mine = shared.get<Vector<float>>(); // shares the payload's record
        Map<int, Variant> m = named;
        mine[0] = static_cast<float>(t); // detaches this copy only
        mine.append(1.0f);
        m.insert(t + 10, Variant(mine));
        // The const cast selects read-only access. Index 99 is still the last source value, as the
        // appended 1 went to index 100; thread 3 gets 3 + 99 = 102.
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
  // The keys 10 to 15 went into the threads' own copies of the map, so the original keeps its
  // single entry.
  EXPECT_EQ(named.size(), 1);
}
