#ifndef MORLIN_MODEL_PROGRAMUNITS_H
#define MORLIN_MODEL_PROGRAMUNITS_H

#include <boost/graph/adjacency_list.hpp>

#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"

namespace morlin {
namespace model {

/// Whether some unit of the diagram satisfies `test`, which takes a unit (`const sdf::Actor&`).
/// Every unit counts, also those outside the diagram's name index (global-variable and interface
/// units).
template <class Test> bool anyUnit(const sdf::Model& diagram, const Test& test) {
  const sdf::SDFGraphPtr& graph = diagram.getSDFGraph();
  if (!graph) {
    return false;
  }
  const sdf::SDFAdjacencyList& vertices = graph->getGraph();
  for (auto range = boost::vertices(vertices); range.first != range.second; ++range.first) {
    const boost::shared_ptr<sdf::Actor>& unit = graph->getActor(*range.first);
    if (unit && test(*unit)) {
      return true;
    }
  }
  return false;
}

} // namespace model
} // namespace morlin

#endif
