/*
 * Turns a diagram's graph into a tree of nested loops. Each level copies its graph, collapses
 * every strongly connected component into one cluster vertex and orders the acyclic result into
 * one loop per cluster. A component is then split in two where the delays on its edges allow it,
 * each part going through the same steps again, or else is handed to the valid scheduler. Vertex
 * indices survive the copying, so component numbers and repetition counts found on one copy can be
 * looked up from another; vertex descriptors belong to a single graph.
 */
#include "morlin/sdf/sched/SDFScheduleLoops.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

#include <boost/graph/strong_components.hpp>
#include <boost/graph/topological_sort.hpp>
#include <boost/integer/common_factor_rt.hpp>
#include <boost/property_map/property_map.hpp>

#include "morlin/model/SDFInconsistentGraph.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"
#include "tessil/graph/VertexPropertyMapPredicate.h"
#include "tessil/graph/VertexSubsetPredicate.h"

namespace morlin {
namespace sdf {

// Keeps references to both maps, so they must outlive the filter and any view built on it.
SDFScheduleLoops::SubIndependentPartitionFilter::SubIndependentPartitionFilter(const SDFAdjacencyList* g,
                                                                               const ComponentMap& components,
                                                                               int component,
                                                                               const SamplesMap& samples)
    : SDFFilterPredicate(g), _components(components), _component(component), _samples(samples) {}

bool SDFScheduleLoops::SubIndependentPartitionFilter::vertexPredicate(const SDFvertex& v) const {
  return _components.at((*_g)[v].index) == _component;
}

bool SDFScheduleLoops::SubIndependentPartitionFilter::edgePredicate(const SDFedgeDescriptor& e) const {
  const std::uint64_t from = (*_g)[source(e, *_g)].index;
  const std::uint64_t to = (*_g)[target(e, *_g)].index;
  if (_components.at(from) != _component || _components.at(to) != _component) {
    return false;
  }
  // An edge is shown only if its vertex pair has a count. With 6 values per period, an edge with
  // delay 5 stays visible, while one with delay 6 is hidden, because its target can run a whole
  // period on stored values.
  const auto samples = _samples.find(std::make_pair(from, to));
  return samples != _samples.end() && (*_g)[e].delay < samples->second;
}

namespace {

template <typename G> int numberComponents(const G& g, SDFScheduleLoops::ComponentMap& components) {
  // Vertices live in a list, so the algorithm gets positions and results through maps.
  std::map<SDFvertex, int> position;
  for (const auto v : boost::make_iterator_range(vertices(g))) {
    // Read before the subscript adds the entry, so that positions start at 0. The vertex's own
    // index would not do here: a part holding indices 3 and 7 needs positions 0 and 1.
    const int next = static_cast<int>(position.size());
    position[v] = next;
  }
  std::map<SDFvertex, int> component;
  const int count =
      boost::strong_components(g, boost::make_assoc_property_map(component),
                               boost::vertex_index_map(boost::make_assoc_property_map(position)));
  // Results are filed under the vertex index rather than the descriptor, so that they also hold
  // for other copies of the graph. Old entries are not cleared; callers pass an empty map.
  for (const auto& entry : component) {
    components[g[entry.first].index] = entry.second;
  }
  return count;
}

} // namespace

int SDFScheduleLoops::stronglyConnectedComponents(const SDFGraphView& view, ComponentMap& components) const {
  return numberComponents(view, components);
}

int SDFScheduleLoops::stronglyConnectedComponents(const SDFAdjacencyList& g, ComponentMap& components) const {
  return numberComponents(g, components);
}

// Hides the edges whose delay covers a whole period and numbers the components again. If what
// remains is still one component, there is no split; otherwise one sub-component becomes the first
// part and all others together the second. The repetitions are filled in either case.
bool SDFScheduleLoops::subIndependentPartition(const SDFAdjacencyList& g, const ComponentMap& components,
                                               int component, std::list<std::set<std::uint64_t>>& parts,
                                               SDFValidScheduler::Repetitions& reps) const {
  const util::graph::filter::VertexPropertyMapPredicate<SDFAdjacencyList, SDFvertex, std::uint64_t, int,
                                                        SDFedgeDescriptor>
      inComponent(&g, components, component);
  const SDFGraphView members(g, inComponent);
  _validScheduler.computeRepetitions(members, reps);

  // Parallel edges keep the largest count: an edge is dropped below only when it carries a
  // whole period's values, and a smaller count from a parallel edge would drop edges that do not.
  SamplesMap samples;
  for (const auto e : boost::make_iterator_range(edges(members))) {
    const std::uint64_t from = g[source(e, g)].index;
    std::uint64_t& count = samples[std::make_pair(from, g[target(e, g)].index)];
    // A source that fires 3 times and produces 2 values each time gives 6. The cast comes before
    // the multiplication, so that it is done in 64 bits.
    count = std::max(count, static_cast<std::uint64_t>(reps[from].numerator()) * g[e].production);
  }

  const SubIndependentPartitionFilter filter(&g, components, component, samples);
  const SDFGraphView reduced(g, filter);
  ComponentMap sub;
  const int count = stronglyConnectedComponents(reduced, sub);
  if (count <= 1) {
    return false;
  }
  // The first sub-component, by number, that no edge of the reduced view enters from another.
  std::vector<bool> entered(static_cast<std::size_t>(count), false);
  for (const auto e : boost::make_iterator_range(edges(reduced))) {
    const int from = sub.at(g[source(e, g)].index);
    const int to = sub.at(g[target(e, g)].index);
    if (from != to) {
      entered[static_cast<std::size_t>(to)] = true;
    }
  }
  // The search always finds one: edges between strongly connected components form no cycle, so at
  // least one component has no edge coming in from another.
  int first = 0;
  while (first < count && entered[static_cast<std::size_t>(first)]) {
    ++first;
  }
  // With two or more sub-components neither set is empty, so each part is smaller than the
  // component and the recursion in scheduleLoops comes to an end.
  std::set<std::uint64_t> head;
  std::set<std::uint64_t> rest;
  for (const auto v : boost::make_iterator_range(vertices(reduced))) {
    (sub.at(g[v].index) == first ? head : rest).insert(g[v].index);
  }
  // The order matters: edges from the rest into the head carry at least a period's values as
  // delay, so the head can do all its firings first.
  parts.push_back(head);
  parts.push_back(rest);
  return true;
}

} // namespace sdf
} // namespace morlin

namespace morlin {
namespace sdf {

namespace {

/// Copies the vertices and edges that g shows, keeping vertex indices, units and edge records.
template <typename G> void copyStructure(const G& g, SDFAdjacencyList& out) {
  // Maps each vertex of g to its copy, since edges must be added between descriptors of the new
  // graph.
  std::map<SDFvertex, SDFvertex> copies;
  for (const auto v : boost::make_iterator_range(vertices(g))) {
    copies[v] = add_vertex(g[v], out);
  }
  for (const auto e : boost::make_iterator_range(edges(g))) {
    add_edge(copies.at(source(e, g)), copies.at(target(e, g)), g[e], out);
  }
}

/// A new edge record with the given rates and delay under a fresh edge id.
SDFedgeBundle freshEdge(std::uint32_t delay, std::uint32_t production, std::uint32_t consumption) {
  SDFedgeBundle bundle;
  bundle.delay = delay;
  bundle.production = production;
  bundle.consumption = consumption;
  return bundle;
}

/// rate * count / divisor, where divisor divides count; refused beyond 32 bits.
std::uint32_t scaledRate(std::uint32_t rate, int count, std::int64_t divisor) {
  // Both factors fit in 32 bits, so the 64-bit product cannot overflow before the check. A rate of
  // 3000000000 with a quotient of 2 gives 6000000000 and is refused.
  const std::uint64_t value = static_cast<std::uint64_t>(rate) * static_cast<std::uint64_t>(count / divisor);
  if (value > std::numeric_limits<std::uint32_t>::max()) {
    throw SDFInconsistentGraph();
  }
  return static_cast<std::uint32_t>(value);
}

std::int64_t gcdOf(const std::set<std::uint64_t>& members, const SDFValidScheduler::Repetitions& counts) {
  // Zero is the neutral start, as gcd(0, x) is x: counts 4 and 6 give 4, then 2. An empty set
  // would leave 0, which callers could not divide by, hence the 1 below.
  std::int64_t g = 0;
  for (const auto index : members) {
    g = boost::integer::gcd<std::int64_t>(g, counts.at(index).numerator());
  }
  return g == 0 ? 1 : g;
}

} // namespace

void SDFScheduleLoops::AcyclicGraphVLW::operator()(std::ostream&, const SDFvertex&) const {}

void SDFScheduleLoops::AcyclicGraphELW::operator()(std::ostream& out, const SDFedgeDescriptor& e) const {
  out << "[label=\"d: " << _g[e].delay << "\\np: " << _g[e].production << "\\nc: " << _g[e].consumption
      << "\"]";
}

boost::shared_ptr<SDFScheduleNode> SDFScheduleLoops::schedule(boost::shared_ptr<SDFGraph> graph) {
  SDFAdjacencyList empty;
  // A null graph is scheduled as an empty structure, which has no components and so gives a root
  // without children.
  const auto root = scheduleLoops(graph, graph ? adjacencyOf(graph) : empty, 0);
  // Done once on the finished tree, because scheduleLoops relies on the root having exactly one
  // child per cluster while it fills them.
  root->compactify();
  return root;
}

boost::shared_ptr<SDFScheduleNode> SDFScheduleLoops::scheduleLoops(const boost::shared_ptr<SDFGraph>& graph,
                                                                   const SDFAdjacencyList& g,
                                                                   unsigned depth) {
  // A working copy whose edges are rewritten below. The original g must keep its edges, as the
  // components are split and scheduled from it later.
  SDFAdjacencyList g2;
  copyStructure(g, g2);

  ComponentMap components;
  const int n = stronglyConnectedComponents(g2, components);
  std::vector<std::vector<SDFvertex>> members(static_cast<std::size_t>(n));
  for (const auto v : boost::make_iterator_range(vertices(g2))) {
    members[static_cast<std::size_t>(components.at(g2[v].index))].push_back(v);
  }
  SDFValidScheduler::Repetitions counts;
  // Computed before any edge is re-attached; the loop below reads these counts for the original
  // vertices only.
  _validScheduler.computeRepetitions(g2, counts);

  // Replace every component by a cluster vertex, re-attaching the edges that leave or enter it
  // with the rates of one cluster firing.
  std::map<SDFvertex, std::uint64_t> clusterNumber;
  for (int i = 0; i < n; ++i) {
    SDFvertexBundle bundle;
    bundle.index = num_vertices(g2);
    const SDFvertex c = add_vertex(bundle, g2);
    clusterNumber[c] = static_cast<std::uint64_t>(i);
    const auto& inside = members[static_cast<std::size_t>(i)];
    const std::set<SDFvertex> memberSet(inside.begin(), inside.end());
    std::set<std::uint64_t> indices;
    for (const auto v : inside) {
      indices.insert(g2[v].index);
    }
    // One cluster firing stands for count / common firings of each member. With member counts 4
    // and 6, common is 2 and the members fire 2 and 3 times, so a production rate of 5 on the
    // second becomes 15.
    const std::int64_t common = gcdOf(indices, counts);
    for (const auto v : inside) {
      const int count = counts.at(g2[v].index).numerator();
      // Collected first: adding edges to the cluster must not disturb the iteration.
      const auto in = in_edges(v, g2);
      for (const auto e : std::vector<SDFedgeDescriptor>(in.first, in.second)) {
        const SDFedgeBundle& old = g2[e];
        if (memberSet.count(source(e, g2)) == 0) {
          add_edge(source(e, g2), c,
                   freshEdge(old.delay, old.production, scaledRate(old.consumption, count, common)), g2);
        }
      }
      // Removes the replaced edges along with those inside the component. An edge between two
      // components is thus re-attached twice, once from each end, and each of its rates is scaled
      // once.
      clear_in_edges(v, g2);
      const auto out = out_edges(v, g2);
      for (const auto e : std::vector<SDFedgeDescriptor>(out.first, out.second)) {
        const SDFedgeBundle& old = g2[e];
        if (memberSet.count(target(e, g2)) == 0) {
          add_edge(c, target(e, g2),
                   freshEdge(old.delay, scaledRate(old.production, count, common), old.consumption), g2);
        }
      }
      clear_out_edges(v, g2);
    }
  }

  // The cluster graph: clusters indexed by their component number, with every edge left.
  SDFAdjacencyList clusterGraph;
  std::vector<SDFvertex> clusterVertices;
  for (int i = 0; i < n; ++i) {
    SDFvertexBundle bundle;
    bundle.index = static_cast<std::uint64_t>(i);
    clusterVertices.push_back(add_vertex(bundle, clusterGraph));
  }
  // By now every original vertex has lost its edges, so both ends of each remaining edge are
  // clusters and the lookups succeed.
  for (const auto e : boost::make_iterator_range(edges(g2))) {
    const SDFedgeBundle& old = g2[e];
    add_edge(clusterVertices[clusterNumber.at(source(e, g2))],
             clusterVertices[clusterNumber.at(target(e, g2))],
             freshEdge(old.delay, old.production, old.consumption), clusterGraph);
  }

  std::list<std::uint64_t> order;
  const auto root = acyclicScheduler(graph, clusterGraph, order);

  // The root's children and the order list were filled together, so stepping through both in
  // parallel pairs each loop with its component.
  auto child = root->getChildrenBegin();
  for (const auto component : order) {
    const auto& loop = *child++;
    loop->convertToInnerNode();
    const int i = static_cast<int>(component);
    std::list<std::set<std::uint64_t>> parts;
    SDFValidScheduler::Repetitions q;
    if (subIndependentPartition(g, components, i, parts, q)) {
      for (const auto& part : parts) {
        const util::graph::filter::VertexSubsetPredicate<SDFAdjacencyList, SDFvertex, std::uint64_t,
                                                         SDFedgeDescriptor>
            inPart(&g, part);
        SDFAdjacencyList partGraph;
        copyStructure(SDFGraphView(g, inPart), partGraph);
        const auto sub = scheduleLoops(graph, partGraph, depth + 1);
        // The part's root comes back with count 1 and covers the smallest period of the part
        // alone. If its units have counts 4 and 6 in the component's period, it has to run twice.
        sub->setRepetitions(static_cast<std::uint32_t>(sub->getRepetitions() * gcdOf(part, q)));
        loop->insert(sub);
      }
    } else {
      const util::graph::filter::VertexPropertyMapPredicate<SDFAdjacencyList, SDFvertex, std::uint64_t, int,
                                                            SDFedgeDescriptor>
          inComponent(&g, components, i);
      // The loop must still be without children and without a unit, or merge throws. It takes over
      // the schedule's children and multiplies the two counts.
      loop->merge(_validScheduler.schedule(graph, SDFGraphView(g, inComponent)), 0);
    }
  }
  return root;
}

boost::shared_ptr<SDFScheduleNode>
SDFScheduleLoops::acyclicScheduler(const boost::shared_ptr<SDFGraph>& graph, const SDFAdjacencyList& c,
                                   std::list<std::uint64_t>& order) {
  SDFValidScheduler::Repetitions counts;
  _validScheduler.computeRepetitions(c, counts);

  std::map<SDFvertex, int> position;
  for (const auto v : boost::make_iterator_range(vertices(c))) {
    const int next = static_cast<int>(position.size());
    position[v] = next;
  }
  std::map<SDFvertex, boost::default_color_type> colors;
  std::vector<SDFvertex> reversed;
  // Boost emits the vertices in reverse topological order, so the result is walked backwards
  // below. A cycle would make it throw, which is why components are collapsed first.
  boost::topological_sort(c, std::back_inserter(reversed),
                          boost::vertex_index_map(boost::make_assoc_property_map(position))
                              .color_map(boost::make_assoc_property_map(colors)));

  Model* program = programOf(graph);
  const auto root = SDFScheduleNode::create(program, 1);
  for (auto it = reversed.rbegin(); it != reversed.rend(); ++it) {
    root->insert(program, static_cast<std::uint32_t>(counts.at(c[*it].index).numerator()));
    order.push_back(c[*it].index);
  }
  return root;
}

} // namespace sdf
} // namespace morlin
