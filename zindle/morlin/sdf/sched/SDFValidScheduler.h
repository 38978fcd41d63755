#ifndef MORLIN_SDF_SCHED_SDFVALIDSCHEDULER_H
#define MORLIN_SDF_SCHED_SDFVALIDSCHEDULER_H

#include <cstdint>
#include <map>
#include <vector>

#include <boost/rational.hpp>

#include "morlin/sdf/model/SDFAdjacencyList.h"
#include "morlin/sdf/sched/SDFScheduler.h"

namespace morlin {
namespace sdf {

/// Computes a flat periodic schedule of a synchronous-dataflow graph: the smallest whole
/// repetition counts that balance every edge, then one period of firings in the order a
/// first-in-first-out token simulation grants them, recorded as leaves under one root.
class SDFValidScheduler : public SDFScheduler {
public:
  /// Vertex index -> repetitions, in lowest terms.
  typedef std::map<std::uint64_t, boost::rational<int>> Repetitions;

  /// One batch of firings of one unit, in the order the period runs them.
  struct Firing {
    SDFvertex vertex;
    std::uint32_t count;
  };
  typedef std::vector<Firing> FiringList;

  ~SDFValidScheduler() override = default;

  /// The schedule of the whole graph; null for a graph without units.
  boost::shared_ptr<SDFScheduleNode> schedule(boost::shared_ptr<SDFGraph> graph) override;

  /// The schedule of the units and edges the view shows: a root of the graph's program with
  /// count 1 and one leaf per batch of firings, in firing order. A view without units gives a
  /// root without children. Throws SDFInconsistentGraph when no schedule exists. The view may
  /// show a copy of the graph's structure whose vertices carry the same units.
  boost::shared_ptr<SDFScheduleNode> schedule(boost::shared_ptr<SDFGraph> graph, const SDFGraphView& view);

  /// Fills reps with the repetitions vector of the units the view shows. Each weakly connected
  /// part is normalised on its own. Throws SDFInconsistentGraph when the balance equations
  /// have no solution, when a rate is 0, or when a count does not fit in 32 bits, and then
  /// leaves reps as it was.
  void computeRepetitions(const SDFGraphView& view, Repetitions& reps) const;
  void computeRepetitions(const SDFAdjacencyList& g, Repetitions& reps) const;

  /// Propagates value from v through every edge to units not yet counted (depth first).
  void setReps(const SDFGraphView& view, Repetitions& reps, SDFvertex v,
               const boost::rational<int>& value) const;

  /// One period's firings of the units the view shows, empty for a view without units.
  /// Throws SDFInconsistentGraph when no schedule exists.
  FiringList firingList(const SDFGraphView& view) const;
  FiringList firingList(const SDFAdjacencyList& g) const;
};

} // namespace sdf
} // namespace morlin

#endif
