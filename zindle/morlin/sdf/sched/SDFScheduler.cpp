/*
 * Gives derived schedulers access to a graph's program and adjacency structure.
 */
#include "morlin/sdf/sched/SDFScheduler.h"

#include "morlin/sdf/model/SDFGraph.h"

namespace morlin {
namespace sdf {

SDFScheduler::~SDFScheduler() = default;

Model* SDFScheduler::programOf(const boost::shared_ptr<SDFGraph>& graph) {
  return graph ? graph->getModel() : nullptr;
}

// Here graph must not be null, unlike in programOf.
const SDFAdjacencyList& SDFScheduler::adjacencyOf(const boost::shared_ptr<SDFGraph>& graph) {
  return graph->getGraph();
}

} // namespace sdf
} // namespace morlin
