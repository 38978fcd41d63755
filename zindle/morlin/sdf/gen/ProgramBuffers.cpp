/*
 * Collects the distinct ports mapped to the connectors of a graph, walking the units and their
 * connectors in a fixed order. The buffer declarations are written in this order.
 */
#include "morlin/sdf/gen/ProgramBuffers.h"

#include <set>

#include "morlin/sdf/gen/session/PortMappingSession.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/SDFGraph.h"

namespace morlin {
namespace sdf {
namespace gen {

std::vector<boost::shared_ptr<Port>> programBuffers(const session::PortMappingSession& mappings,
                                                    const SDFGraph& graph) {
  std::vector<boost::shared_ptr<Port>> buffers;
  // Several connectors can share a port, for example a service input and the output that feeds it.
  // The port is then listed once, at whichever connector the walk meets first. The raw pointers
  // stay valid because the result vector holds the ports.
  std::set<const Port*> listed;
  const auto take = [&](const ConnectorPtr& connector) {
    const boost::shared_ptr<Port> port = mappings.portFromConnector(connector);
    // Connectors without a port are skipped.
    if (port && listed.insert(port.get()).second) {
      buffers.push_back(port);
    }
  };
  const SDFAdjacencyList& g = graph.getGraph();
  for (const auto v : boost::make_iterator_range(vertices(g))) {
    const Actor& actor = *g[v].actor;
    for (auto it = actor.getInConnectorsBegin(); it != actor.getInConnectorsEnd(); ++it) {
      take(Actor::ConnectorContainer::connectorFromIterator(it));
    }
    for (auto it = actor.getOutConnectorsBegin(); it != actor.getOutConnectorsEnd(); ++it) {
      take(Actor::ConnectorContainer::connectorFromIterator(it));
    }
  }
  return buffers;
}

} // namespace gen
} // namespace sdf
} // namespace morlin
