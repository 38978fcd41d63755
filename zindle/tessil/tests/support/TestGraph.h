#ifndef TESSIL_TESTS_TESSIL_TEST_TESTGRAPH_H
#define TESSIL_TESTS_TESSIL_TEST_TESTGRAPH_H

#include <boost/graph/adjacency_list.hpp>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace tessiltest {

// Shaped like the diagram graph: vertex and edge lists, bidirectional, an
// index per vertex that need not follow the list order.
struct VertexBundle {
  unsigned long index;
};
struct EdgeBundle {
  int delay = 0;
};
typedef boost::adjacency_list<boost::listS, boost::listS, boost::bidirectionalS, VertexBundle, EdgeBundle>
    TestGraph;
typedef boost::graph_traits<TestGraph>::vertex_descriptor Vertex;
typedef boost::graph_traits<TestGraph>::edge_descriptor Edge;
typedef std::set<std::vector<unsigned long>> IndexCycles;

/// Builds a graph from vertex indices (in list order) and edges between them.
class GraphBuilder {
public:
  GraphBuilder(const std::vector<unsigned long>& indices,
               const std::vector<std::pair<unsigned long, unsigned long>>& edges) {
    for (unsigned long index : indices) {
      const Vertex v = boost::add_vertex(graph);
      graph[v].index = index;
      vertex[index] = v;
    }
    for (const auto& e : edges) {
      boost::add_edge(vertex.at(e.first), vertex.at(e.second), graph);
    }
  }

  IndexCycles indexCycles(const std::set<std::vector<Vertex>>& cycles) const {
    IndexCycles result;
    for (const auto& cycle : cycles) {
      std::vector<unsigned long> indices;
      for (const Vertex v : cycle) {
        indices.push_back(graph[v].index);
      }
      result.insert(indices);
    }
    return result;
  }

  TestGraph graph;
  std::map<unsigned long, Vertex> vertex;
};

} // namespace tessiltest

#endif
