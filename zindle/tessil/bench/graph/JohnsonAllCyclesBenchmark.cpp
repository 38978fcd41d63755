// Cycle search in a diagram-like graph and in complete graphs.
#include <random>
#include <set>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>

#include "tessil/graph/JohnsonAllCycles.h"

namespace {

struct VertexBundle {
  unsigned long index;
};
typedef boost::adjacency_list<boost::listS, boost::listS, boost::bidirectionalS, VertexBundle> Graph;
typedef boost::graph_traits<Graph>::vertex_descriptor Vertex;

// A diagram-like graph: a chain of units with some forward edges and
// feedback edges that close the given number of loops.
Graph diagram(int vertices, int loops) {
  Graph g;
  std::vector<Vertex> v;
  for (int i = 0; i < vertices; ++i) {
    v.push_back(boost::add_vertex(g));
    g[v.back()].index = static_cast<unsigned long>(i + 1);
  }
  std::mt19937 random(7);
  for (int i = 0; i + 1 < vertices; ++i) {
    boost::add_edge(v[i], v[i + 1], g);
    if (i + 3 < vertices && random() % 4 == 0) {
      boost::add_edge(v[i], v[i + 3], g);
    }
  }
  const int span = vertices / loops;
  for (int l = 0; l < loops; ++l) {
    const int from = l * span + span - 1;
    boost::add_edge(v[from], v[from - span / 2], g);
  }
  return g;
}

void JohnsonDiagram(benchmark::State& state) {
  const Graph g = diagram(300, 30);
  unsigned int cycles = 0;
  for (auto _ : state) {
    std::set<std::vector<Vertex>> result;
    cycles = util::graph::johnson_all_cycles<Graph, Vertex, unsigned long>(g, result);
  }
  state.counters["cycles"] = cycles;
}
BENCHMARK(JohnsonDiagram)->Unit(benchmark::kMicrosecond);

// Every ordered pair of vertices joined: the number of cycles grows faster
// than exponentially with the vertex count.
void JohnsonComplete(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Graph g;
  std::vector<Vertex> v;
  for (int i = 0; i < n; ++i) {
    v.push_back(boost::add_vertex(g));
    g[v.back()].index = static_cast<unsigned long>(i + 1);
  }
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      if (i != j) {
        boost::add_edge(v[i], v[j], g);
      }
    }
  }
  unsigned int cycles = 0;
  for (auto _ : state) {
    std::set<std::vector<Vertex>> result;
    cycles = util::graph::johnson_all_cycles<Graph, Vertex, unsigned long>(g, result);
  }
  state.counters["cycles"] = cycles;
}
BENCHMARK(JohnsonComplete)->DenseRange(3, 9)->Unit(benchmark::kMicrosecond);

} // namespace
