/*
 * Checks two answers about a dataflow graph: whether a new edge between two units needs a delay
 * because a delay-free cycle passes through both, and which existing delays lie on no cycle.
 * Graphs are written as text that SdfGraphBuilder::parse turns into units and edges, where the
 * last number after a colon is the edge's delay. The table drives determineDelay, a small helper
 * turns the result of unneededDelay into comparable text, and a dense graph guards the cost of the
 * first question.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "morlin/sdf/model/SDFDelayAnalysis.h"
#include "sched/SdfGraphBuilder.h"
#include "morlin/tests/CaseName.h"

namespace {

using morlin::sdf::SDFDelayAnalysis;
using sdftest::SdfGraphBuilder;

struct DelayCase {
  const char* label;
  const char* graph;
  const char* from;
  const char* to;
  unsigned expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DelayCase; otherwise a failure prints raw bytes.
void PrintTo(const DelayCase& c, std::ostream* out) { *out << c.label << ": " << c.graph; }

// In "A>B:1/1/1 A>C C>B B>A" the path A>C>B>A closes without a delay, so 1 is expected although
// A>B has one. In "A>X X>A B>X X>B" a closed walk meets A and B only by passing X twice, which is
// no single cycle, so 0.
const DelayCase delayCases[] = {
    {"self-loop", "A>A", "A", "A", 1},
    {"delay-free two-unit cycle", "A>B B>A", "A", "B", 1},
    {"the cycle already carries a delay", "A>B B>A:1/1/1", "A", "B", 0},
    {"no common cycle", "A>B", "A", "B", 0},
    {"no cycle at all between separate parts", "A>B C>D", "A", "D", 0},
    {"a cycle through only one of the two", "A>B B>A B>C", "B", "C", 0},
    {"cycles through a shared unit are not one cycle", "A>X X>A B>X X>B", "A", "B", 0},
    {"a delay-free detour closes the cycle", "A>B:1/1/1 A>C C>B B>A", "A", "B", 1},
    {"the delay-free cycle need not use an edge between the two", "A>C C>B B>D D>A", "A", "B", 1},
    {"a delayed edge elsewhere on the only cycle", "A>C C>B B>D:1/1/2 D>A", "A", "B", 0},
    {"one delay-free edge among parallel ones counts", "A>B B>A:1/1/1 B>A:1/1/0", "A", "B", 1},
    {"one delay-free edge among parallel ones, added first", "A>B B>A:1/1/0 B>A:1/1/1", "A", "B", 1},
    {"asked in the other direction", "A>B B>A", "B", "A", 1},
};

class DelayTable : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayTable, DetermineDelay) {
  const DelayCase& c = GetParam();
  SdfGraphBuilder b;
  SdfGraphBuilder::parse(b, c.graph);
  EXPECT_EQ(c.expected, SDFDelayAnalysis::determineDelay(b.graph, b.unit(c.from), b.unit(c.to))) << c.label;
}

INSTANTIATE_TEST_SUITE_P(SDFDelayAnalysis, DelayTable, ::testing::ValuesIn(delayCases),
                         [](const ::testing::TestParamInfo<DelayCase>& info) {
                           return caseName(info.index, info.param.label);
                         });

std::string unneeded(SdfGraphBuilder& b) {
  std::vector<morlin::sdf::SDFedgeDescriptor> found;
  SDFDelayAnalysis::unneededDelay(b.graph, found);
  std::string out;
  for (const auto& e : found) {
    out += (out.empty() ? "" : " ") + b.name(source(e, b.graph)) + ">" + b.name(target(e, b.graph));
  }
  return out;
}

TEST(SDFDelayAnalysisTest, DelayOnAChainIsUnneededUntilTheChainCloses) {
  SdfGraphBuilder b;
  SdfGraphBuilder::parse(b, "A>B:1/1/1 B>C");
  EXPECT_EQ("A>B", unneeded(b));
  b.edge("C", "A");
  EXPECT_EQ("", unneeded(b));
}

TEST(SDFDelayAnalysisTest, UnneededDelaysInEdgeOrder) {
  SdfGraphBuilder b;
  // A>A and Y>X have delays but lie on cycles, and B>C is on no cycle but has delay 0. C>D
  // precedes A>B because it was added first.
  SdfGraphBuilder::parse(b, "C>D:1/1/2 A>A:1/1/1 A>B:1/1/1 X>Y Y>X:1/1/1 B>C:1/1/0");
  EXPECT_EQ("C>D A>B", unneeded(b));
}

TEST(SDFDelayAnalysisTest, CompleteGraphIsAnsweredWithoutEnumeratingItsCycles) {
  // Twelve fully joined units have 132 edges and over a hundred million simple cycles, so listing
  // them would stall here.
  for (const unsigned delay : {0u, 1u}) {
    SdfGraphBuilder b;
    for (int i = 0; i < 12; ++i) {
      for (int j = 0; j < 12; ++j) {
        if (i != j) {
          b.edge(std::to_string(i), std::to_string(j), 1, 1, delay);
        }
      }
    }
    EXPECT_EQ(delay == 0 ? 1u : 0u, SDFDelayAnalysis::determineDelay(b.graph, b.unit("0"), b.unit("7")));
  }
}

} // namespace
