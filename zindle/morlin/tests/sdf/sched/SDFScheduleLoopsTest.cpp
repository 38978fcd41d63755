#include <list>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "morlin/model/SDFInconsistentGraph.h"
#include "morlin/sdf/sched/SDFScheduleLoops.h"
#include "sched/SdfGraphBuilder.h"

namespace {

using morlin::sdf::SDFScheduleLoops;
using sdftest::SdfGraphBuilder;

struct PartitionCase {
  const char* label;
  const char* graph;
  const char* parts; // "" when the component stays whole
};

void PrintTo(const PartitionCase& c, std::ostream* out) { *out << c.label << ": " << c.graph; }

const PartitionCase partitionCases[] = {
    {"one period's delay on the way back splits a cycle", "A>B B>A:1/1/1", "A|B"},
    {"a delay-free cycle stays whole", "A>B B>A", ""},
    {"less delay than one period's values keeps the edge", "A>B:2/1/0 B>A:1/2/1", ""},
    {"one period's values at other rates split", "A>B:2/1/0 B>A:1/2/2", "A|B"},
    {"the part nothing enters comes first", "B>C C>A:1/1/1 A>B", "A|BC"},
    {"a cycle inside the first part stays together", "A>B B>A B>C C>A:1/1/1", "AB|C"},
};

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
  ASSERT_EQ(1, loops.stronglyConnectedComponents(b.graph, components)) << c.label;
  std::list<std::set<std::uint64_t>> parts;
  morlin::sdf::SDFValidScheduler::Repetitions reps;
  const bool split =
      loops.subIndependentPartition(b.graph, components, components.begin()->second, parts, reps);
  EXPECT_EQ(std::string(c.parts) != "", split) << c.label;
  EXPECT_EQ(c.parts, describeParts(b, parts)) << c.label;
  EXPECT_EQ(num_vertices(b.graph), reps.size());
}

INSTANTIATE_TEST_SUITE_P(SDFScheduleLoops, PartitionTable, ::testing::ValuesIn(partitionCases));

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

} // namespace
