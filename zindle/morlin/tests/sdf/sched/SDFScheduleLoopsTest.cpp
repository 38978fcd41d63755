/*
 * Checks how a dataflow graph is broken into strongly connected components, how a component is
 * split where delay allows it, and how the resulting clusters become a nested schedule. Most
 * graphs are short strings that SdfGraphBuilder parses, and two tables of such strings drive the
 * parameterised tests. Numbering the components comes first, since both the partition and the edge
 * filter take the map it fills. Schedules are compared as text, except where several orders are
 * valid.
 */
#include <list>
#include <sstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "morlin/model/SDFInconsistentGraph.h"
#include "morlin/sdf/sched/SDFScheduleLoops.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"
#include "SdfProgramFixture.h"
#include "sched/SdfGraphBuilder.h"
#include "morlin/tests/CaseName.h"

namespace {

using morlin::sdf::SDFScheduleLoops;
using sdftest::SdfGraphBuilder;

// In a graph string "A>B:2/1/0" is an edge on which A produces 2, B consumes 1 and 0 values are
// delayed; without numbers it is 1/1/0. Expected parts are separated by "|" in the order returned,
// with the names inside a part sorted.
struct PartitionCase {
  const char* label;
  const char* graph;
  const char* parts; // "" when the component stays whole
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; otherwise a failing case is printed as raw bytes.
void PrintTo(const PartitionCase& c, std::ostream* out) { *out << c.label << ": " << c.graph; }

// An edge stops binding a component once its delay covers the values it carries in one period.
// With A>B:2/1/0, A fires once and B twice, so B>A:1/2 carries 2 values: a delay of 1 keeps the
// component whole, a delay of 2 splits it into A|B.
const PartitionCase partitionCases[] = {
    {"one period's delay on the way back splits a cycle", "A>B B>A:1/1/1", "A|B"},
    {"a delay-free cycle stays whole", "A>B B>A", ""},
    {"less delay than one period's values keeps the edge", "A>B:2/1/0 B>A:1/2/1", ""},
    {"one period's values at other rates split", "A>B:2/1/0 B>A:1/2/2", "A|B"},
    {"the part nothing enters comes first", "B>C C>A:1/1/1 A>B", "A|BC"},
    {"a cycle inside the first part stays together", "A>B B>A B>C C>A:1/1/1", "AB|C"},
    {"a parallel edge with fewer values per period keeps one that needs more", "A>B B>A:2/2/1 B>A:1/1/2", ""},
};

// Keeps the order of the list, which the tests check, but sorts names within a part, because the
// sets are ordered by vertex index. An empty list gives "", the mark for an unsplit component.
std::string describeParts(const SdfGraphBuilder& b, const std::list<std::set<std::uint64_t>>& parts) {
  std::string out;
  for (const auto& part : parts) {
    std::set<std::string> names;
    for (const auto index : part) {
      names.insert(b.name(index));
    }
    out += out.empty() ? "" : "|";
    for (const auto& name : names) {
      out += name;
    }
  }
  return out;
}

class PartitionTable : public ::testing::TestWithParam<PartitionCase> {};

TEST_P(PartitionTable, SubIndependentPartition) {
  const PartitionCase& c = GetParam();
  SdfGraphBuilder b;
  SdfGraphBuilder::parse(b, c.graph);
  SDFScheduleLoops loops;
  SDFScheduleLoops::ComponentMap components;
  // Each graph in the table must form a single component, since the number of the first map entry
  // is used below as that of the whole graph.
  ASSERT_EQ(1, loops.stronglyConnectedComponents(b.graph, components)) << c.label;
  std::list<std::set<std::uint64_t>> parts;
  morlin::sdf::SDFValidScheduler::Repetitions reps;
  const bool split =
      loops.subIndependentPartition(b.graph, components, components.begin()->second, parts, reps);
  EXPECT_EQ(std::string(c.parts) != "", split) << c.label;
  EXPECT_EQ(c.parts, describeParts(b, parts)) << c.label;
  // Repetitions are filled in for every vertex, whether or not the component was split.
  EXPECT_EQ(num_vertices(b.graph), reps.size());
}

INSTANTIATE_TEST_SUITE_P(SDFScheduleLoops, PartitionTable, ::testing::ValuesIn(partitionCases),
                         [](const ::testing::TestParamInfo<PartitionCase>& info) {
                           // Labels contain spaces and punctuation that GoogleTest does not accept
                           // in test names, so the name goes through caseName.
                           return caseName(info.index, info.param.label);
                         });

// A and B share a cycle, C hangs off it and D has no edges, which makes three components. Only
// equality of numbers is checked, not which number a component gets.
TEST(SDFScheduleLoopsTest, ComponentsAreNumberedPerVertexIndex) {
  SdfGraphBuilder b;
  SdfGraphBuilder::parse(b, "A>B B>A B>C D");
  SDFScheduleLoops::ComponentMap components;
  EXPECT_EQ(3, SDFScheduleLoops().stronglyConnectedComponents(b.graph, components));
  const auto number = [&](const char* name) { return components.at(b.graph[b.unit(name)].index); };
  EXPECT_EQ(number("A"), number("B"));
  EXPECT_NE(number("A"), number("C"));
  EXPECT_NE(number("C"), number("D"));
  EXPECT_NE(number("A"), number("D"));
}

TEST(SDFScheduleLoopsTest, FilterShowsOneComponentsEdgesBelowOnePeriod) {
  SdfGraphBuilder b;
  SdfGraphBuilder::parse(b, "A>B B>A:1/1/1 C>A");
  SDFScheduleLoops::ComponentMap components;
  SDFScheduleLoops().stronglyConnectedComponents(b.graph, components);
  const auto index = [&](const char* name) { return b.graph[b.unit(name)].index; };
  // Values carried per period, keyed by source and target index. At 1 each, A>B with no delay is
  // shown, B>A with delay 1 is not below one period and is hidden, and C>A is hidden because C
  // lies in another component.
  SDFScheduleLoops::SamplesMap samples{
      {{index("A"), index("B")}, 1}, {{index("B"), index("A")}, 1}, {{index("C"), index("A")}, 1}};
  const SDFScheduleLoops::SubIndependentPartitionFilter filter(&b.graph, components,
                                                               components.at(index("A")), samples);
  std::string shown;
  for (const auto e : boost::make_iterator_range(edges(b.graph))) {
    if (filter.edgePredicate(e)) {
      shown += b.name(source(e, b.graph)) + ">" + b.name(target(e, b.graph)) + " ";
    }
  }
  EXPECT_EQ("A>B ", shown);
  EXPECT_TRUE(filter.vertexPredicate(b.unit("B")));
  EXPECT_FALSE(filter.vertexPredicate(b.unit("C")));
}

// The first edge needs B to fire twice per firing of A, the second equally often, so no positive
// repetitions exist. The list of parts must still be empty after the throw.
TEST(SDFScheduleLoopsTest, InconsistentComponentIsReported) {
  SdfGraphBuilder b;
  SdfGraphBuilder::parse(b, "A>B:2/1/0 B>A:1/1/1");
  SDFScheduleLoops::ComponentMap components;
  SDFScheduleLoops loops;
  loops.stronglyConnectedComponents(b.graph, components);
  std::list<std::set<std::uint64_t>> parts;
  morlin::sdf::SDFValidScheduler::Repetitions reps;
  EXPECT_THROW(loops.subIndependentPartition(b.graph, components, components.begin()->second, parts, reps),
               morlin::SDFInconsistentGraph);
  EXPECT_TRUE(parts.empty());
}

struct NestingCase {
  const char* label;
  const char* graph;
  const char* nested; // before compaction; units without a program show as bare counts; "!" inconsistent
};

// In the chain, A fires 3 times and B twice, as 3 x 2 = 2 x 3. In the whole component A fires 2
// and B 3 times, moving 6 values against a delay of 4: A takes 3 and leaves 1, B returns 2, A
// takes the 3, then B fires twice, hence the counts 1, 1, 1, 2.
const NestingCase nestingCases[] = {
    {"empty", "", "root(1)[]"},
    {"one unit", "A", "root(1)[(1)[(1)[]]]"},
    {"chain of single-unit clusters at their counts", "A>B:2/3/0", "root(1)[(3)[(1)[]], (2)[(1)[]]]"},
    {"clusters in dependency order whatever the vertex order", "B>C:1/2/0 A>B:1/3/0",
     "root(1)[(6)[(1)[]], (2)[(1)[]], (1)[(1)[]]]"},
    {"a delayed cycle splits into nested parts", "A>B B>A:1/1/1",
     "root(1)[(1)[(1)[(1)[(1)[]]], (1)[(1)[(1)[]]]]]"},
    {"a component with too little delay stays whole", "A>B:3/2/0 B>A:2/3/4",
     "root(1)[(1)[(1)[], (1)[], (1)[], (2)[]]]"},
    {"a delay-free cycle has no schedule", "A>B B>A", "!"},
};

void PrintTo(const NestingCase& c, std::ostream* out) { *out << c.label << ": " << c.graph; }

class NestingTable : public ::testing::TestWithParam<NestingCase> {};

TEST_P(NestingTable, ScheduleLoops) {
  const NestingCase& c = GetParam();
  SdfGraphBuilder b;
  SdfGraphBuilder::parse(b, c.graph);
  SDFScheduleLoops loops;
  if (std::string(c.nested) == "!") {
    EXPECT_THROW(loops.scheduleLoops(nullptr, b.graph, 0), morlin::SDFInconsistentGraph) << c.label;
  } else {
    EXPECT_EQ(c.nested, sdftest::describe(loops.scheduleLoops(nullptr, b.graph, 0))) << c.label;
  }
}

INSTANTIATE_TEST_SUITE_P(SDFScheduleLoops, NestingTable, ::testing::ValuesIn(nestingCases),
                         [](const ::testing::TestParamInfo<NestingCase>& info) {
                           return caseName(info.index, info.param.label);
                         });

TEST(SDFScheduleLoopsTest, ClustersFollowTheirDependencies) {
  // Clusters 0..3 (component numbers) with 3 -> 1 -> 0 and 2 -> 0, cluster 2 running twice.
  SdfGraphBuilder b;
  for (const char* name : {"0", "1", "2", "3"}) {
    b.unit(name);
  }
  // The scheduler reports clusters by this index, so it has to match the names given above for the
  // edges and counts to refer to the same cluster.
  std::uint64_t number = 0;
  for (const auto v : boost::make_iterator_range(vertices(b.graph))) {
    b.graph[v].index = number++;
  }
  b.edge("3", "1");
  b.edge("1", "0", 2, 2);
  b.edge("2", "0", 1, 2);
  std::list<std::uint64_t> order;
  const auto root = SDFScheduleLoops().acyclicScheduler(nullptr, b.graph, order);
  std::map<std::uint64_t, std::size_t> position;
  for (const auto cluster : order) {
    position[cluster] = position.size();
  }
  ASSERT_EQ(4u, position.size());
  EXPECT_LT(position[3], position[1]);
  EXPECT_LT(position[1], position[0]);
  EXPECT_LT(position[2], position[0]);
  std::vector<std::uint32_t> counts;
  for (auto it = root->getChildrenBegin(); it != root->getChildrenEnd(); ++it) {
    counts.push_back((*it)->getRepetitions());
  }
  // Several orders satisfy the edges, so the expected counts are arranged by the order actually
  // chosen: 3, 1, 2, 0 gives 1, 1, 2, 1, while 2, 3, 1, 0 gives 2, 1, 1, 1.
  std::vector<std::uint32_t> expected(4);
  const std::uint32_t byCluster[] = {1, 1, 2, 1};
  for (const auto& entry : position) {
    expected[entry.second] = byCluster[entry.first];
  }
  EXPECT_EQ(expected, counts);
  EXPECT_EQ(1u, root->getRepetitions());
}

TEST(SDFScheduleLoopsTest, EdgeLabelsShowDelayAndRates) {
  SdfGraphBuilder b;
  const auto e = b.edge("A", "B", 2, 3, 4);
  std::ostringstream vertexLabel;
  SDFScheduleLoops::AcyclicGraphVLW(b.graph)(vertexLabel, b.unit("A"));
  EXPECT_EQ("", vertexLabel.str());
  std::ostringstream edgeLabel;
  SDFScheduleLoops::AcyclicGraphELW(b.graph)(edgeLabel, e);
  // The label holds a backslash followed by n, which Graphviz turns into a line break, not a real
  // newline. Delay comes first here although it is the last argument of the edge.
  EXPECT_EQ("[label=\"d: 4\\np: 2\\nc: 3\"]", edgeLabel.str());
}

} // namespace
