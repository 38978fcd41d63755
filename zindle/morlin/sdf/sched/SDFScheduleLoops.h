#ifndef MORLIN_SDF_SCHED_SDFSCHEDULELOOPS_H
#define MORLIN_SDF_SCHED_SDFSCHEDULELOOPS_H

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <utility>

#include "morlin/sdf/model/SDFAdjacencyList.h"
#include "morlin/sdf/sched/SDFValidScheduler.h"

namespace morlin {
namespace sdf {

/// The clustering steps of the nested-loop scheduler: numbering strongly connected components
/// and splitting a component into two parts that need no tokens from each other within one
/// period, because enough delay sits on the edges between them.
class SDFScheduleLoops {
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

  virtual ~SDFScheduleLoops() = default;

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
