#ifndef MORLIN_SDF_SCHED_SDFSCHEDULER_H
#define MORLIN_SDF_SCHED_SDFSCHEDULER_H

#include <boost/shared_ptr.hpp>

#include "morlin/sdf/model/SDFAdjacencyList.h"

namespace morlin {
namespace sdf {

class Model;
class SDFGraph;
class SDFScheduleNode;

/// Computes the schedule of a diagram: which units fire in one step, in which order, how often.
class SDFScheduler {
public:
  virtual ~SDFScheduler();

  /// The schedule tree of the whole graph; its root belongs to the graph's program.
  virtual boost::shared_ptr<SDFScheduleNode> schedule(boost::shared_ptr<SDFGraph> graph) = 0;

protected:
  /// The graph's program, null for a null graph (schedules of bare structures in tests).
  static Model* programOf(const boost::shared_ptr<SDFGraph>& graph);
  /// The graph's adjacency structure.
  static const SDFAdjacencyList& adjacencyOf(const boost::shared_ptr<SDFGraph>& graph);
};

} // namespace sdf
} // namespace morlin

#endif
