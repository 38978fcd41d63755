#include "tessil/observer/PointerSet.h"

#include <gtest/gtest.h>

#include <new>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "FailingAllocation.h"

namespace {

typedef util::observer::PointerSet<int> Set;
typedef std::vector<int*> Order;

Order orderOf(const Set& set) { return Order(set.begin(), set.end()); }

struct Mix {
  std::size_t pool;  // distinct elements the operations draw from
  int eraseShare;    // in percent of the operations
  std::size_t stride = 1; // ints between two elements: 1024 puts each on a page of its own
};

class PointerSetTest : public ::testing::TestWithParam<Mix> {};

// Any mix of insertions and erasures leaves the set holding what a plain list of first insertions
// holds, in that order: below the indexed size, across it, and with many holes to squeeze out.
TEST_P(PointerSetTest, OrderFollowsAListOfFirstInsertions) {
  const Mix mix = GetParam();
  std::vector<int> pool(mix.pool * mix.stride);
  std::mt19937 random(7);
  Set set;
  Order model;
  for (int step = 0; step < 20000; ++step) {
    int* const element = &pool[random() % mix.pool * mix.stride];
    const auto at = std::find(model.begin(), model.end(), element);
    if (static_cast<int>(random() % 100) < mix.eraseShare) {
      ASSERT_EQ(at != model.end() ? 1u : 0u, set.erase(element)) << "step " << step;
      if (at != model.end()) {
        model.erase(at);
      }
    } else {
      ASSERT_EQ(at == model.end(), set.insert(element)) << "step " << step;
      if (at == model.end()) {
        model.push_back(element);
      }
    }
    ASSERT_EQ(model.size(), set.size()) << "step " << step;
    ASSERT_EQ(model.empty(), set.empty());
    if (step % 97 == 0) {
      ASSERT_EQ(model, orderOf(set)) << "step " << step;
      for (std::size_t at = 0; at < pool.size(); at += mix.stride) {
        int* const candidate = &pool[at];
        ASSERT_EQ(std::find(model.begin(), model.end(), candidate) != model.end(), set.contains(candidate));
      }
    }
  }
  EXPECT_EQ(model, orderOf(set));

  Set copy(set);
  for (int* element : model) {
    copy.erase(element);
  }
  EXPECT_TRUE(copy.empty());
  EXPECT_EQ(model, orderOf(set)) << "the copy erases from its own elements only";
  Set assigned;
  assigned.insert(&pool[0]);
  assigned = set;
  EXPECT_EQ(model, orderOf(assigned));
  set.clear();
  EXPECT_TRUE(set.empty());
  EXPECT_EQ(set.begin(), set.end());
  EXPECT_EQ(model, orderOf(assigned));
}

INSTANTIATE_TEST_SUITE_P(Mixes, PointerSetTest,
                         ::testing::Values(Mix{3, 40}, Mix{Set::indexFrom, 30}, Mix{Set::indexFrom + 1, 45},
                                           Mix{40, 50}, Mix{2000, 20}, Mix{2000, 60}, Mix{2000, 48, 1024}),
                         [](const ::testing::TestParamInfo<Mix>& info) {
                           return "Pool" + std::to_string(info.param.pool) + "Erasing" +
                                  std::to_string(info.param.eraseShare) + "Percent" +
                                  (info.param.stride > 1 ? "Stride" + std::to_string(info.param.stride) : "");
                         });

// A large set emptied from the front must not keep its holes: iterating what is left costs its
// size, and a set shrunk to a few elements walks them again without an index.
TEST(PointerSetShrinkTest, ASetEmptiedFromTheFrontKeepsItsOrderAndInsertsAtTheEnd) {
  std::vector<int> pool(100000);
  Set set;
  for (int& element : pool) {
    set.insert(&element);
  }
  for (std::size_t i = 0; i + 3 < pool.size(); ++i) {
    ASSERT_EQ(1u, set.erase(&pool[i]));
  }
  EXPECT_EQ((Order{&pool[99997], &pool[99998], &pool[99999]}), orderOf(set));
  EXPECT_TRUE(set.insert(&pool[5]));
  EXPECT_FALSE(set.insert(&pool[99998]));
  EXPECT_EQ((Order{&pool[99997], &pool[99998], &pool[99999], &pool[5]}), orderOf(set));
  EXPECT_EQ(0u, set.erase(&pool[6]));
}

// An insertion whose allocation fails (a larger block, the first index, a larger index) leaves the
// set as it was, and the set goes on working: every insertion of a long mix of insertions and
// erasures first meets a failing allocation, then is made again.
TEST(PointerSetAllocationTest, AFailedInsertionChangesNothing) {
  if (!tessiltest::allocationsCanFail()) {
    GTEST_SKIP() << "allocations cannot be made to fail in this build";
  }
  std::vector<int> pool(300);
  std::mt19937 random(11);
  Set set;
  Order model;
  int failures = 0;
  for (int step = 0; step < 20000; ++step) {
    int* const element = &pool[random() % pool.size()];
    const auto at = std::find(model.begin(), model.end(), element);
    // Erasures a third of the time, more once the set is large, so that it shrinks back below the
    // indexed size now and then.
    if (static_cast<int>(random() % 100) < (model.size() > 150 ? 60 : 33)) {
      set.erase(element);
      if (at != model.end()) {
        model.erase(at);
      }
      continue;
    }
    if (at != model.end()) {
      continue;
    }
    bool failed = false;
    tessiltest::failNextAllocation();
    try {
      set.insert(element);
    } catch (const std::bad_alloc&) {
      failed = true;
    }
    if (failed) {
      ++failures;
      ASSERT_EQ(model, orderOf(set)) << "step " << step;
      ASSERT_FALSE(set.contains(element)) << "step " << step;
      ASSERT_TRUE(set.insert(element)) << "step " << step;
    } else {
      // The insertion needed no memory: the failure is still armed for the next allocation.
      try {
        ::operator delete(::operator new(1));
      } catch (const std::bad_alloc&) {
      }
    }
    model.push_back(element);
    ASSERT_EQ(model.size(), set.size()) << "step " << step;
  }
  EXPECT_EQ(model, orderOf(set));
  EXPECT_GT(failures, 5);
}

} // namespace
