#ifndef MORLIN_SDF_SCHED_SDFSCHEDULER_H
#define MORLIN_SDF_SCHED_SDFSCHEDULER_H

#include <boost/shared_ptr.hpp>

namespace morlin {
namespace sdf {

class SDFGraph;
class SDFScheduleNode;

/// Computes the schedule of a diagram: which units fire in one step, in which order, how often.
class SDFScheduler {
public:
  virtual ~SDFScheduler();

  /// The schedule tree of the whole graph; its root belongs to the graph's program.
  virtual boost::shared_ptr<SDFScheduleNode> schedule(boost::shared_ptr<SDFGraph> graph) = 0;
};

} // namespace sdf
} // namespace morlin

#endif
