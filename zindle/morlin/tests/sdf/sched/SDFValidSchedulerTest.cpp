/*
 * Checks the valid scheduler on bare graphs, without a diagram program. Each graph text goes
 * through SdfGraphBuilder::parse; computeRepetitions then fills a map of firing counts and
 * firingList gives the order of firings, and the builder's describe turns both into text for
 * comparison. Further tests cover a filtered view, setReps by itself, a very long chain and the
 * state of the map after a refusal.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "morlin/model/SDFInconsistentGraph.h"
#include "morlin/sdf/sched/SDFValidScheduler.h"
#include "sched/SdfGraphBuilder.h"
#include "morlin/tests/CaseName.h"

namespace {

using morlin::sdf::SDFValidScheduler;
using sdftest::SdfGraphBuilder;

// Repetitions are listed by unit name and firings in firing order, so "A3 B2" means A three times,
// then B twice.
struct ScheduleCase {
  const char* label;
  const char* graph;       // see SdfGraphBuilder::parse
  // The empty graph has "" here as well, though it is no error; the test tells the two apart by
  // the graph text.
  const char* repetitions; // "" when inconsistent
  const char* firings;     // "!" when inconsistent
};

// A deadlock, as in a cycle without delay, has valid counts and fails only in firingList. With
// A>B:1/2/1 the one delay token is less than the 2 that B consumes, so A fires first. Two rates of
// 65536 in a row make C fire 65536 × 65536 = 4294967296 times per firing of A, one more than 32
// bits can hold. Parallel edges 1/1 and 2/1 ask for B = A and B = 2A at once.
const ScheduleCase scheduleCases[] = {
    {"empty", "", "", ""},
    {"single unit", "A", "A=1", "A1"},
    {"multi-rate chain", "A>B:2/3/0", "A=3 B=2", "A3 B2"},
    {"cycle with one delay", "A>B:1/1/0 B>A:1/1/1", "A=1 B=1", "A1 B1"},
    {"cycle without delay", "A>B B>A", "A=1 B=1", "!"},
    {"self-loop without delay", "A>A", "A=1", "!"},
    {"unbalanced triangle", "A>B B>C A>C:1/2/0", "", "!"},
    {"self-loop, A's edge to B first", "S>A A>B:1/2/0 A>A:1/1/1", "A=2 B=1 S=2", "S2 A1 A1 B1"},
    {"self-loop, A's self-loop first", "S>A A>A:1/1/1 A>B:1/2/0", "A=2 B=1 S=2", "S2 A1 A1 B1"},
    {"delay below the consumption waits for the producer", "A>B:1/2/1", "A=2 B=1", "A2 B1"},
    {"only the unit whose inputs hold tokens is seeded", "B>A:1/1/0 A>B:1/1/2", "A=1 B=1", "B1 A1"},
    {"two parts normalised independently", "A>B:2/3/0 C>D:1/3/0", "A=3 B=2 C=3 D=1", "A3 C3 B2 D1"},
    {"the same parts in the other order", "C>D:1/3/0 A>B:2/3/0", "A=3 B=2 C=3 D=1", "C3 A3 D1 B2"},
    {"lone unit beside a part", "X A>B:2/1/0", "A=1 B=2 X=1", "X1 A1 B2"},
    {"production 0 is refused", "A>B:0/1/0", "", "!"},
    {"consumption 0 is refused", "A>B:1/0/0", "", "!"},
    {"counts beyond 32 bits are refused", "A>B:65536/1/0 B>C:65536/1/0", "", "!"},
    {"denominators beyond 32 bits are refused", "A>B:1/65536/0 B>C:1/65536/0", "", "!"},
    {"parallel edges must agree", "A>B:1/1/0 A>B:2/1/0", "", "!"},
};

void PrintTo(const ScheduleCase& c, std::ostream* out) { *out << c.label << ": " << c.graph; }

class ScheduleTable : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(ScheduleTable, RepetitionsAndFirings) {
  const ScheduleCase& c = GetParam();
  SdfGraphBuilder b;
  SdfGraphBuilder::parse(b, c.graph);
  SDFValidScheduler scheduler;
  SDFValidScheduler::Repetitions reps;
  if (std::string(c.repetitions).empty() && std::string(c.graph).size() > 0) {
    EXPECT_THROW(scheduler.computeRepetitions(b.graph, reps), morlin::SDFInconsistentGraph) << c.label;
  } else {
    scheduler.computeRepetitions(b.graph, reps);
    EXPECT_EQ(c.repetitions, b.describe(reps)) << c.label;
  }
  if (std::string(c.firings) == "!") {
    // Caught by hand instead of with EXPECT_THROW so that the message can be checked too.
    try {
      scheduler.firingList(b.graph);
      ADD_FAILURE() << c.label << ": no error";
    } catch (const morlin::SDFInconsistentGraph& e) {
      EXPECT_STREQ("The graph is inconsistent.", e.what());
    }
  } else {
    EXPECT_EQ(c.firings, b.describe(scheduler.firingList(b.graph))) << c.label;
  }
}

INSTANTIATE_TEST_SUITE_P(SDFValidScheduler, ScheduleTable, ::testing::ValuesIn(scheduleCases),
                         [](const ::testing::TestParamInfo<ScheduleCase>& info) {
                           return caseName(info.index, info.param.label);
                         });

TEST(SDFValidSchedulerTest, ViewSchedulesOnlyTheUnitsItShows) {
  SdfGraphBuilder b;
  SdfGraphBuilder::parse(b, "A>B:2/3/0 B>C:1/5/0");
  // The predicate goes by bundle index, so the units' indices are looked up first. C is left out
  // and must get no entry in the map.
  const std::set<std::uint64_t> subset{b.graph[b.unit("A")].index, b.graph[b.unit("B")].index};
  const util::graph::filter::VertexSubsetPredicate<morlin::sdf::SDFAdjacencyList, morlin::sdf::SDFvertex,
                                                   std::uint64_t, morlin::sdf::SDFedgeDescriptor>
      predicate(&b.graph, subset);
  const morlin::sdf::SDFGraphView view(b.graph, predicate);
  SDFValidScheduler scheduler;
  SDFValidScheduler::Repetitions reps;
  scheduler.computeRepetitions(view, reps);
  EXPECT_EQ("A=3 B=2", b.describe(reps));
  EXPECT_EQ("A3 B2", b.describe(scheduler.firingList(view)));
}

TEST(SDFValidSchedulerTest, SetRepsPropagatesAgainstEdgeDirections) {
  SdfGraphBuilder b;
  SdfGraphBuilder::parse(b, "A>B:2/3/0 C>B:1/2/0");
  const morlin::sdf::SDFWholeGraphPredicate all;
  const morlin::sdf::SDFGraphView view(b.graph, all);
  SDFValidScheduler::Repetitions reps;
  // Each unit starts at 0, and setReps is then told to give B the count 1.
  for (const auto v : boost::make_iterator_range(vertices(b.graph))) {
    reps[b.graph[v].index] = 0;
  }
  // Both edges point into B, so the counts travel backwards: A × 2 = 1 × 3 gives 3/2, and C × 1 =
  // 1 × 2 gives 2. The fraction stays, since setReps does not scale to whole numbers.
  SDFValidScheduler().setReps(view, reps, b.unit("B"), 1);
  EXPECT_EQ("A=3/2 B=1 C=2", b.describe(reps));
}

// One nested call per unit could exhaust the stack on this chain of 200001 units. All rates are
// 1/1, so each count must be 1.
TEST(SDFValidSchedulerTest, LongChainNeedsNoDeepRecursion) {
  SdfGraphBuilder b;
  const int length = 200000;
  for (int i = 0; i < length; ++i) {
    b.edge(std::to_string(i), std::to_string(i + 1));
  }
  SDFValidScheduler::Repetitions reps;
  SDFValidScheduler().computeRepetitions(b.graph, reps);
  EXPECT_EQ(static_cast<std::size_t>(length + 1), reps.size());
  for (const auto& entry : reps) {
    EXPECT_EQ(1, entry.second);
  }
}

TEST(SDFValidSchedulerTest, RefusedGraphLeavesTheMapAsItWas) {
  SdfGraphBuilder b;
  SdfGraphBuilder::parse(b, "C>D:1/3/0 A>B B>C A>C:1/2/0");
  // Key 7 belongs to no unit, as the builder numbers them from 1000. Any entry written before the
  // refusal would therefore raise the size above 1.
  SDFValidScheduler::Repetitions reps{{7, 5}};
  EXPECT_THROW(SDFValidScheduler().computeRepetitions(b.graph, reps), morlin::SDFInconsistentGraph);
  ASSERT_EQ(1u, reps.size());
  EXPECT_EQ(5, reps.at(7));
}

} // namespace
