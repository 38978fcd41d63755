// Semaphores, ring buffer, notification and cycle search.
#include "tessil/RingBuffer.h"
#include "tessil/graph/JohnsonAllCycles.h"
#include "tessil/observer/Observable.h"
#include "tessil/observer/Observer.h"
#include "tessil/thread/RecursiveSemaphore.h"

#include "tyk/core/variant/Variant.h"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>

#include <memory>
#include <random>
#include <vector>

namespace {

using tyk::core::variant::Variant;

// One thread takes and returns the only unit, so this is the cost without contention.
void RecursiveSemaphoreAcquireRelease(benchmark::State& state) {
  util::RecursiveSemaphore semaphore(1);
  for (auto _ : state) {
    semaphore.acquire(1);
    semaphore.release(1);
  }
}
BENCHMARK(RecursiveSemaphoreAcquireRelease);

// A nested pair while the thread already holds the semaphore.
void RecursiveSemaphoreNested(benchmark::State& state) {
  util::RecursiveSemaphore semaphore(1);
  // Held across the whole loop, so that each acquire inside it is a nested one; the release after
  // the loop balances it.
  semaphore.acquire(1);
  for (auto _ : state) {
    semaphore.acquire(1);
    semaphore.release(1);
  }
  semaphore.release(1);
}
BENCHMARK(RecursiveSemaphoreNested);

void RingBufferPopPushTop(benchmark::State& state) {
  util::RingBuffer<Variant> buffer(4);
  const Variant value = Variant::fromInt(1);
  // Four pushes match the size given to the constructor. The loop then pops before it pushes, so
  // the buffer holds four values again after every iteration.
  for (int i = 0; i < 4; ++i) {
    buffer.push(value);
  }
  for (auto _ : state) {
    buffer.pop();
    buffer.push(value);
    benchmark::DoNotOptimize(buffer.top());
  }
}
BENCHMARK(RingBufferPopPushTop);

enum Role { Changed = 1, Other = 2 };
typedef util::observer::Observable<Role, Variant> Observable;
typedef util::observer::Observer<Role, Variant> Observer;

// Handing the address to DoNotOptimize keeps the compiler from dropping the otherwise empty
// callback.
class Sink : public Observer {
public:
  void on_notify(const Role&, const Observable*, const Variant& value) override {
    benchmark::DoNotOptimize(&value);
  }
};

// Five observers for the role and five for all roles.
void NotifyTenObservers(benchmark::State& state) {
  Observable observable;
  // The observable is given raw pointers; holding the sinks by unique_ptr keeps their addresses
  // fixed while the vector grows.
  std::vector<std::unique_ptr<Sink>> sinks;
  for (int i = 0; i < 10; ++i) {
    sinks.emplace_back(new Sink);
    if (i % 2 == 0) {
      observable.registerObserver(Changed, sinks.back().get());
    } else {
      observable.registerObserver(sinks.back().get());
    }
  }
  const Variant value = Variant::fromInt(7);
  for (auto _ : state) {
    observable.notify(Changed, &observable, value);
  }
}
BENCHMARK(NotifyTenObservers);

// Carries a number from 1 upwards, set by the code that builds the graph. With listS vertex
// storage, Boost supplies no built-in vertex index.
struct VertexBundle {
  unsigned long index;
};
typedef boost::adjacency_list<boost::listS, boost::listS, boost::bidirectionalS, VertexBundle> Graph;
typedef boost::graph_traits<Graph>::vertex_descriptor Vertex;

// A diagram-like graph: a chain of units with some forward edges and
// feedback edges that close the given number of loops.
Graph diagram(int vertices, int loops) {
  Graph g;
  // Maps positions 0 to vertices - 1 to descriptors, which are not integers under listS and stay
  // valid as more vertices are added.
  std::vector<Vertex> v;
  for (int i = 0; i < vertices; ++i) {
    v.push_back(boost::add_vertex(g));
    g[v.back()].index = static_cast<unsigned long>(i + 1);
  }
  // The fixed seed gives the same graph in every run, so timings and cycle counts stay comparable.
  std::mt19937 random(7);
  for (int i = 0; i + 1 < vertices; ++i) {
    boost::add_edge(v[i], v[i + 1], g);
    // The bound is tested first, so a number is drawn only where the target exists. About one
    // position in four gets an edge that skips two units.
    if (i + 3 < vertices && random() % 4 == 0) {
      boost::add_edge(v[i], v[i + 3], g);
    }
  }
  // With 300 vertices and 30 loops, span is 10: the feedback edges run from v[9] to v[4], v[19] to
  // v[14], up to v[299] to v[294]. loops must lie between 1 and vertices, or the division or the
  // index fails.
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
    // A fresh set per iteration, so that no search starts with the cycles of the one before.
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
      // Leaving out self-loops gives n * (n - 1) edges. For n = 3 that is 6 edges and 5 elementary
      // cycles: three of length two and two of length three.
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
// Runs every size from 3 to 9, both ends included; the upper end limits the run time.
BENCHMARK(JohnsonComplete)->DenseRange(3, 9)->Unit(benchmark::kMicrosecond);

} // namespace
