/*
 * Tests the enumeration of elementary cycles in a directed graph, first on small hand-written
 * graphs and then against Boost's Hawick implementation on random ones. Both sides are reduced to
 * sets of index cycles that start at their smallest index, so results can be compared whatever
 * vertex a search began from.
 */
#include "TestGraph.h"

#include "tessil/graph/JohnsonAllCycles.h"

#include <boost/graph/hawick_circuits.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>

using namespace tessiltest;

namespace {

// The set starts empty here, so the returned count must equal its size. Descriptors are translated
// to indices by the builder that owns the graph.
IndexCycles johnson(const GraphBuilder& b) {
  std::set<std::vector<Vertex>> cycles;
  const unsigned int count =
      util::graph::johnson_all_cycles<TestGraph, Vertex, unsigned long>(b.graph, cycles);
  EXPECT_EQ(cycles.size(), count);
  return b.indexCycles(cycles);
}

struct CycleCase {
  std::string name;
  std::vector<unsigned long> vertices;
  std::vector<std::pair<unsigned long, unsigned long>> edges;
  IndexCycles expected;
};

TEST(JohnsonAllCyclesTest, FindsEachElementaryCycleOnceFromItsSmallestIndex) {
  // Expected cycles start at their smallest index and keep edge direction: {1, 2, 3} and {1, 3, 2}
  // are different cycles, while a doubled edge 1->2 still gives one {1, 2}.
  const CycleCase table[] = {
      {"no edges", {1, 2, 3}, {}, {}},
      {"self-loop", {1}, {{1, 1}}, {{1}}},
      {"two-cycle", {1, 2}, {{1, 2}, {2, 1}}, {{1, 2}}},
      {"parallel edges", {1, 2}, {{1, 2}, {1, 2}, {2, 1}}, {{1, 2}}},
      {"triangle with chord", {1, 2, 3}, {{1, 2}, {2, 3}, {3, 1}, {1, 3}}, {{1, 2, 3}, {1, 3}}},
      {"two cycles sharing a vertex", {1, 2, 3}, {{1, 2}, {2, 1}, {1, 3}, {3, 1}}, {{1, 2}, {1, 3}}},
      {"indices against list order", {9, 4, 6}, {{9, 4}, {4, 6}, {6, 9}}, {{4, 6, 9}}},
      {"self-loop inside a chain", {1, 2, 3, 4}, {{1, 2}, {2, 3}, {3, 3}, {3, 4}}, {{3}}},
      {"complete on three",
       {1, 2, 3},
       {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 3}, {3, 2}},
       {{1, 2}, {1, 3}, {2, 3}, {1, 2, 3}, {1, 3, 2}}},
      {"cycle closed through a lower vertex only",
       {1, 2, 3},
       {{2, 3}, {3, 1}, {1, 2}, {3, 2}},
       {{1, 2, 3}, {2, 3}}},
  };
  for (const auto& row : table) {
    const GraphBuilder b(row.vertices, row.edges);
    EXPECT_EQ(row.expected, johnson(b)) << row.name;
  }
}

TEST(JohnsonAllCyclesTest, CountIncludesWhatTheSetHeldBefore) {
  const GraphBuilder b({1, 2}, {{1, 2}, {2, 1}});
  // The seeded entry {2} is no cycle of this graph; it counts as one and the found cycle {1, 2}
  // makes two.
  std::set<std::vector<Vertex>> cycles{{b.vertex.at(2)}};
  EXPECT_EQ(2u, (util::graph::johnson_all_cycles<TestGraph, Vertex, unsigned long>(b.graph, cycles)));
}

/// Collects Hawick's circuits as index cycles, rotated to their smallest index.
struct HawickCollector {
  const std::vector<unsigned long>* indexOf;
  // Held by pointer, so a copy of the collector still fills the caller's set.
  IndexCycles* cycles;

  template <typename Path, typename Graph> void cycle(const Path& path, const Graph&) {
    std::vector<unsigned long> indices;
    for (const auto v : path) {
      indices.push_back((*indexOf)[v]);
    }
    // Rotation keeps the direction of travel: indices 12, 10, 11 become 10, 11, 12. Sorting would
    // merge cycles that run opposite ways.
    std::rotate(indices.begin(), std::min_element(indices.begin(), indices.end()), indices.end());
    cycles->insert(indices);
  }
};

TEST(JohnsonAllCyclesTest, AgreesWithHawickOnRandomGraphsWithSelfLoopsAndParallelEdges) {
  typedef boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS> Reference;
  // The fixed seed makes the engine's sequence repeatable; adding or removing a draw changes all
  // later graphs.
  std::mt19937 random(20240611);
  for (int round = 0; round < 300; ++round) {
    const int n = 1 + static_cast<int>(random() % 9);
    // Ranges from 0 to n * n + 2. With n = 3 that is up to 11 edges over 9 possible pairs, so
    // parallel edges can arise even before the deliberate copies below.
    const int edgeCount = static_cast<int>(random() % (n * n + 3));
    // Distinct indices in shuffled order, so list order and index order differ.
    std::vector<unsigned long> indices(n);
    std::iota(indices.begin(), indices.end(), 10ul);
    std::shuffle(indices.begin(), indices.end(), random);
    std::vector<std::pair<unsigned long, unsigned long>> edges;
    Reference reference(n);
    for (int e = 0; e < edgeCount; ++e) {
      const int from = static_cast<int>(random() % n);
      const int to = static_cast<int>(random() % n);
      edges.emplace_back(indices[from], indices[to]);
      // The reference graph uses positions where the builder uses indices[position]. Each edge,
      // copies included, must go into both graphs or the comparison means nothing.
      boost::add_edge(from, to, reference);
      if (random() % 5 == 0) {
        edges.emplace_back(indices[from], indices[to]);
        boost::add_edge(from, to, reference);
      }
    }

    IndexCycles expected;
    boost::hawick_unique_circuits(reference, HawickCollector{&indices, &expected});
    const GraphBuilder b(indices, edges);
    ASSERT_EQ(expected, johnson(b)) << "round " << round;
  }
}

} // namespace
