#include "morlin/sdf/sched/SDFScheduler.h"

#include "tessil/Exception.h"

namespace morlin {
namespace sdf {

SDFScheduler::~SDFScheduler() = default;

Model* SDFScheduler::programOf(const boost::shared_ptr<SDFGraph>& graph) {
  if (graph) {
    throw util::Exception("Diagram graphs are not available yet.");
  }
  return nullptr;
}

const SDFAdjacencyList& SDFScheduler::adjacencyOf(const boost::shared_ptr<SDFGraph>&) {
  throw util::Exception("Diagram graphs are not available yet.");
}

} // namespace sdf
} // namespace morlin
