#ifndef MORLIN_SDF_SCHED_SDFSCHEDULELOOPS_H
#define MORLIN_SDF_SCHED_SDFSCHEDULELOOPS_H

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <utility>

#include <ostream>

#include <boost/shared_ptr.hpp>

#include "morlin/sdf/model/SDFAdjacencyList.h"
#include "morlin/sdf/sched/SDFScheduler.h"
#include "morlin/sdf/sched/SDFValidScheduler.h"

namespace morlin {
namespace sdf {

/// A scheduler that builds nested loops: it clusters the strongly connected components of the
/// graph, schedules the acyclic graph of clusters in topological order, and inside every
/// component either splits it into two parts that need no tokens from each other within one
/// period (because enough delay sits on the edges between them) and schedules each part the
/// same way, or falls back to the valid scheduler. The tree is compacted at the end.
class SDFScheduleLoops : public SDFScheduler {
public:
  /// Vertex index -> component number.
  typedef std::map<std::uint64_t, int> ComponentMap;
  /// (source vertex index, target vertex index) -> values exchanged per period.
  typedef std::map<std::pair<std::uint64_t, std::uint64_t>, std::uint64_t> SamplesMap;

  /// Shows the units of one component and only those edges between them that carry less delay
  /// than the values they exchange in one period. Every vertex asked about must be in the
  /// component map.
  class SubIndependentPartitionFilter : public SDFFilterPredicate {
  public:
    SubIndependentPartitionFilter(const SDFAdjacencyList* g, const ComponentMap& components, int component,
                                  const SamplesMap& samples);

    bool vertexPredicate(const SDFvertex& v) const override;
    bool edgePredicate(const SDFedgeDescriptor& e) const override;

  private:
    const ComponentMap& _components;
    int _component;
    const SamplesMap& _samples;
  };

  /// Graph-description label writers for a dump of a cluster graph: nothing for a vertex, the
  /// delay and both rates for an edge.
  class AcyclicGraphVLW {
  public:
    explicit AcyclicGraphVLW(const SDFAdjacencyList& g) : _g(g) {}
    void operator()(std::ostream& out, const SDFvertex& v) const;

  private:
    const SDFAdjacencyList& _g;
  };
  class AcyclicGraphELW {
  public:
    explicit AcyclicGraphELW(const SDFAdjacencyList& g) : _g(g) {}
    void operator()(std::ostream& out, const SDFedgeDescriptor& e) const;

  private:
    const SDFAdjacencyList& _g;
  };

  ~SDFScheduleLoops() override = default;

  /// The compacted loop schedule of the whole graph; a root with count 1 and no children for a
  /// graph without units.
  boost::shared_ptr<SDFScheduleNode> schedule(boost::shared_ptr<SDFGraph> graph) override;

  /// One level of the method over g (a copy of a diagram's structure): a root loop node of the
  /// graph's program. depth counts the recursion and is not used otherwise.
  boost::shared_ptr<SDFScheduleNode> scheduleLoops(const boost::shared_ptr<SDFGraph>& graph,
                                                   const SDFAdjacencyList& g, unsigned depth);

  /// A root with one loop child per cluster of the acyclic cluster graph c, counted by c's
  /// repetitions, in topological order; order receives the clusters' indices in that order.
  boost::shared_ptr<SDFScheduleNode> acyclicScheduler(const boost::shared_ptr<SDFGraph>& graph,
                                                      const SDFAdjacencyList& c,
                                                      std::list<std::uint64_t>& order);

  /// Numbers the strongly connected components of the graph or view, records each vertex
  /// index's number and returns how many there are.
  int stronglyConnectedComponents(const SDFGraphView& view, ComponentMap& components) const;
  int stronglyConnectedComponents(const SDFAdjacencyList& g, ComponentMap& components) const;

  /// Whether component number component of g splits into two sub-independent parts; if so,
  /// parts receives them (the first part needs no tokens from the second within a period).
  /// reps receives the component's own repetitions vector.
  bool subIndependentPartition(const SDFAdjacencyList& g, const ComponentMap& components, int component,
                               std::list<std::set<std::uint64_t>>& parts,
                               SDFValidScheduler::Repetitions& reps) const;

private:
  SDFValidScheduler _validScheduler;
};

} // namespace sdf
} // namespace morlin

#endif
