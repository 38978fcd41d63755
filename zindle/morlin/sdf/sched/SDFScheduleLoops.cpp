#include "morlin/sdf/sched/SDFScheduleLoops.h"

#include <vector>

#include <boost/graph/strong_components.hpp>
#include <boost/property_map/property_map.hpp>

#include "tessil/graph/VertexPropertyMapPredicate.h"

namespace morlin {
namespace sdf {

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
  const auto samples = _samples.find(std::make_pair(from, to));
  return samples != _samples.end() && (*_g)[e].delay < samples->second;
}

namespace {

template <typename G> int numberComponents(const G& g, SDFScheduleLoops::ComponentMap& components) {
  // Vertices live in a list, so the algorithm gets positions and results through maps.
  std::map<SDFvertex, int> position;
  for (const auto v : boost::make_iterator_range(vertices(g))) {
    const int next = static_cast<int>(position.size());
    position[v] = next;
  }
  std::map<SDFvertex, int> component;
  const int count =
      boost::strong_components(g, boost::make_assoc_property_map(component),
                               boost::vertex_index_map(boost::make_assoc_property_map(position)));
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

bool SDFScheduleLoops::subIndependentPartition(const SDFAdjacencyList& g, const ComponentMap& components,
                                               int component, std::list<std::set<std::uint64_t>>& parts,
                                               SDFValidScheduler::Repetitions& reps) const {
  const util::graph::filter::VertexPropertyMapPredicate<SDFAdjacencyList, SDFvertex, std::uint64_t, int,
                                                        SDFedgeDescriptor>
      inComponent(&g, components, component);
  const SDFGraphView members(g, inComponent);
  _validScheduler.computeRepetitions(members, reps);

  SamplesMap samples;
  for (const auto e : boost::make_iterator_range(edges(members))) {
    const std::uint64_t from = g[source(e, g)].index;
    samples[std::make_pair(from, g[target(e, g)].index)] =
        static_cast<std::uint64_t>(reps[from].numerator()) * g[e].production;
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
  int first = 0;
  while (first < count && entered[static_cast<std::size_t>(first)]) {
    ++first;
  }
  std::set<std::uint64_t> head;
  std::set<std::uint64_t> rest;
  for (const auto v : boost::make_iterator_range(vertices(reduced))) {
    (sub.at(g[v].index) == first ? head : rest).insert(g[v].index);
  }
  parts.push_back(head);
  parts.push_back(rest);
  return true;
}

} // namespace sdf
} // namespace morlin

namespace morlin {
namespace sdf {

void SDFScheduleLoops::AcyclicGraphVLW::operator()(std::ostream&, const SDFvertex&) const {}

void SDFScheduleLoops::AcyclicGraphELW::operator()(std::ostream& out, const SDFedgeDescriptor& e) const {
  out << "[label=\"d: " << _g[e].delay << "\\np: " << _g[e].production << "\\nc: " << _g[e].consumption
      << "\"]";
}

boost::shared_ptr<SDFScheduleNode> SDFScheduleLoops::schedule(boost::shared_ptr<SDFGraph>) {
  return boost::shared_ptr<SDFScheduleNode>();
}

boost::shared_ptr<SDFScheduleNode> SDFScheduleLoops::scheduleLoops(const boost::shared_ptr<SDFGraph>&,
                                                                   const SDFAdjacencyList&, unsigned) {
  return boost::shared_ptr<SDFScheduleNode>();
}

boost::shared_ptr<SDFScheduleNode> SDFScheduleLoops::acyclicScheduler(const boost::shared_ptr<SDFGraph>&,
                                                                      const SDFAdjacencyList&,
                                                                      std::list<std::uint64_t>&) {
  return boost::shared_ptr<SDFScheduleNode>();
}

} // namespace sdf
} // namespace morlin
