/*
 * Checks views that show part of a Boost graph, and a comparator for pairs. The view tests build a
 * predicate over the fixture's graph, wrap graph and predicate in a View, and compare the vertex
 * and edge indices the view yields with exact expected results. The two helpers walk the view but
 * read indices from the underlying graph, whose descriptors the view shares.
 */
#include "TestGraph.h"

#include "tessil/graph/GraphFilter.h"
#include "tessil/graph/impl/PairSecondComponentLess.h"

#include <gtest/gtest.h>

#include <string>

using namespace tessiltest;

namespace {

typedef util::graph::filter::Graph<TestGraph, Vertex, Edge> View;

// Keeps the order in which the view iterates, so the exact comparisons also pin that order.
std::vector<unsigned long> viewVertices(const View& view, const TestGraph& g) {
  std::vector<unsigned long> result;
  boost::graph_traits<View>::vertex_iterator vi, vend;
  for (boost::tie(vi, vend) = vertices(view); vi != vend; ++vi) {
    result.push_back(g[*vi].index);
  }
  return result;
}

// Groups edges by source in vertex order, then by out-edge order. 7->5 is therefore listed before
// 5->7, although the fixture names 5->7 first.
std::vector<std::pair<unsigned long, unsigned long>> viewEdges(const View& view, const TestGraph& g) {
  std::vector<std::pair<unsigned long, unsigned long>> result;
  boost::graph_traits<View>::vertex_iterator vi, vend;
  for (boost::tie(vi, vend) = vertices(view); vi != vend; ++vi) {
    boost::graph_traits<View>::out_edge_iterator ei, eend;
    for (boost::tie(ei, eend) = out_edges(*vi, view); ei != eend; ++ei) {
      result.emplace_back(g[source(*ei, view)].index, g[target(*ei, view)].index);
    }
  }
  return result;
}

class GraphFilterTest : public ::testing::Test {
protected:
  // List order 7, 4, 5, 3 is neither ascending nor descending, so a view that sorted its vertices
  // would fail.
  GraphBuilder b{{7, 4, 5, 3}, {{7, 3}, {5, 7}, {7, 5}, {4, 5}, {3, 4}, {5, 5}}};
};

TEST_F(GraphFilterTest, LowerBoundAcceptsTheBoundAndAboveAndEdgesBetweenThem) {
  const util::graph::filter::VertexLowerBoundPredicate<TestGraph, Vertex, unsigned long, Edge> predicate(
      &b.graph, 5);
  EXPECT_TRUE(predicate.vertexPredicate(b.vertex[5]));
  EXPECT_FALSE(predicate.vertexPredicate(b.vertex[4]));
  // 7 passes the bound but 3 does not: both ends must pass. Taking .first without the found flag
  // relies on the fixture having these edges.
  EXPECT_FALSE(predicate.edgePredicate(boost::edge(b.vertex[7], b.vertex[3], b.graph).first));
  EXPECT_TRUE(predicate.edgePredicate(boost::edge(b.vertex[5], b.vertex[7], b.graph).first));

  const View view(b.graph, predicate);
  EXPECT_EQ((std::vector<unsigned long>{7, 5}), viewVertices(view, b.graph));
  EXPECT_EQ((std::vector<std::pair<unsigned long, unsigned long>>{{7, 5}, {5, 7}, {5, 5}}),
            viewEdges(view, b.graph));
}

TEST_F(GraphFilterTest, SubsetAndPropertyMapPredicatesReadTheCallersContainers) {
  std::set<unsigned long> subset{3, 4};
  const util::graph::filter::VertexSubsetPredicate<TestGraph, Vertex, unsigned long, Edge> inSubset(&b.graph,
                                                                                                    subset);
  const View subsetView(b.graph, inSubset);
  EXPECT_EQ((std::vector<unsigned long>{4, 3}), viewVertices(subsetView, b.graph));
  // Inserted after the view was built, yet the next walk sees 7: the predicate refers to this set
  // instead of copying it, so the set must outlive the view.
  subset.insert(7);
  EXPECT_EQ((std::vector<std::pair<unsigned long, unsigned long>>{{7, 3}, {3, 4}}),
            viewEdges(subsetView, b.graph));

  // Vertex 3 has no entry, and an absent entry is refused.
  const std::map<unsigned long, std::string> kind{{7, "unit"}, {4, "unit"}, {5, "device"}};
  const util::graph::filter::VertexPropertyMapPredicate<TestGraph, Vertex, unsigned long, std::string, Edge>
      units(&b.graph, kind, "unit");
  const View unitView(b.graph, units);
  EXPECT_EQ((std::vector<unsigned long>{7, 4}), viewVertices(unitView, b.graph));
  // 7 and 4 both pass, but 7 leads to 3 and 5 and 4 leads to 5, so no edge has both ends inside.
  EXPECT_TRUE(viewEdges(unitView, b.graph).empty());
}

TEST_F(GraphFilterTest, WholeGraphViewShowsEverything) {
  const util::graph::filter::WholeGraphFilterPredicate<TestGraph, Vertex, Edge> whole;
  const View view(b.graph, whole);
  EXPECT_EQ((std::vector<unsigned long>{7, 4, 5, 3}), viewVertices(view, b.graph));
  EXPECT_EQ(6u, viewEdges(view, b.graph).size());
}

TEST(PairSecondComponentLessTest, OrdersBySecondComponentOnly) {
  const util::graph::impl::PairSecondComponentLess less;
  EXPECT_TRUE(less(std::make_pair(9, 1), std::make_pair(0, 2)));
  EXPECT_FALSE(less(std::make_pair(0, 2), std::make_pair(9, 1)));
  // Equal second components compare false in both directions, as a strict weak ordering requires;
  // first components break no ties.
  EXPECT_FALSE(less(std::make_pair(0, 2), std::make_pair(9, 2)));
  EXPECT_FALSE(less(std::make_pair(9, 2), std::make_pair(0, 2)));
}

} // namespace
