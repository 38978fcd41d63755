/*
 * Simulates one pass of a diagram's schedule on token counts, without running any unit code, and
 * turns the outcome into ports in the mapping session. visitModel seeds the per-edge maps, starts
 * the schedule visit, checks that the counts return to their start and then creates the ports.
 * visitSDFScheduleNode works on those maps through _graph, so it can be entered only while
 * visitModel is running. Mapping starts after the last check of the schedule, which is why a
 * failed run adds no ports.
 */
#include "morlin/sdf/gen/PortAllocationGenerator.h"

#include <algorithm>
#include <string>

#include "morlin/model/ActorNotRegistered.h"
#include "morlin/model/PortBufferUnderrun.h"
#include "morlin/model/SDFInconsistentGraph.h"
#include "morlin/sdf/gen/session/PortMappingSession.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorType.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sdf/sched/Port.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"

namespace morlin {
namespace sdf {
namespace gen {

namespace {

const char* const serviceInterfaceTypeId = "OBU Service Interface";
const char* const serviceDefaultInput = "default_value";

/// Forgets the visited graph however the allocation ends.
struct GraphScope {
  // A reference to the generator's own member, not a copy, so that the destructor empties the
  // member itself on early return and on exception.
  boost::shared_ptr<SDFGraph>& graph;
  ~GraphScope() { graph.reset(); }
};

} // namespace

PortAllocationGenerator::PortAllocationGenerator(
    const boost::shared_ptr<session::PortMappingSession>& session, morlin::gen::ServiceLevel serviceLevel)
    : _session(session), _serviceLevel(serviceLevel) {}

PortAllocationGenerator::~PortAllocationGenerator() = default;

void PortAllocationGenerator::visitActor(boost::shared_ptr<Actor>) {}
void PortAllocationGenerator::visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization>) {}
void PortAllocationGenerator::visitSDFGraph(boost::shared_ptr<SDFGraph>) {}

void PortAllocationGenerator::visitModel(boost::shared_ptr<Model> model) {
  const boost::shared_ptr<SDFScheduleNode> schedule = model->getSchedule();
  _graph = model->getSDFGraph();
  const GraphScope scope{_graph};
  if (!_graph || !schedule) {
    return;
  }
  const SDFAdjacencyList& g = _graph->getGraph();

  _sizes.clear();
  _tokens.clear();
  // Initial tokens occupy the buffer before anything fires, so an edge with a delay of 3 starts
  // with 3 tokens and a size of at least 3. Entering the edges here also lets the later lookups
  // use at().
  for (const auto e : boost::make_iterator_range(edges(g))) {
    _sizes[g[e].edgeId] = g[e].delay;
    _tokens[g[e].edgeId] = g[e].delay;
  }
  // The visit counts the node down to zero, so without this reset a schedule that was run before
  // would fire nothing.
  schedule->resetCounter();
  schedule->acceptGenerator(*this);
  // One pass must leave the tokens as it found them, or repeated steps would fill or drain the
  // buffer. With production 2 and consumption 3, three firings against two balance at 6; three
  // against one leave 3 extra tokens and throw.
  for (const auto e : boost::make_iterator_range(edges(g))) {
    if (_tokens.at(g[e].edgeId) != g[e].delay) {
      throw SDFInconsistentGraph();
    }
  }

  // All edges of an output share its port, so the port must hold what the neediest of them
  // needs; each edge's own initial tokens stay with its mapping entry's edge.
  std::map<boost::shared_ptr<Connector>, std::uint32_t> portSizes;
  for (const auto e : boost::make_iterator_range(edges(g))) {
    // A new map entry starts at 0, so two edges of one output with sizes 2 and 6 give a port of
    // size 6.
    std::uint32_t& size = portSizes[g[e].outConnector];
    size = std::max(size, _sizes.at(g[e].edgeId));
  }
  for (const auto v : boost::make_iterator_range(vertices(g))) {
    for (const auto e : boost::make_iterator_range(out_edges(v, g))) {
      const boost::shared_ptr<Connector>& connector = g[e].outConnector;
      boost::shared_ptr<Port> port = _session->portFromConnector(connector);
      // The first edge of an output creates the port and later edges of it find that port again,
      // so they add a mapping entry but no buffer.
      if (!port) {
        port = Port::create(connector->getType(), portSizes.at(connector));
      }
      _session->addPortMapping(g[e].edgeId, connector, port);
    }
  }

  if (_serviceLevel == morlin::gen::SERVICE_LEVEL_DEBUG) {
    // A connector without edges got no port above. It receives one of size 1 that starts with the
    // connector's present value, filed under the null edge id because no edge belongs to it.
    const auto addUnconnected = [this](const boost::shared_ptr<Connector>& connector) {
      if (connector->getNumConnectedEdges() == 0) {
        const boost::shared_ptr<Port> port = Port::create(connector->getType(), 1);
        port->setDefaultValue(connector->read());
        _session->addPortMapping(SDFedgeId::null, connector, port);
      }
    };
    for (const auto v : boost::make_iterator_range(vertices(g))) {
      const Actor& actor = *g[v].actor;
      for (auto it = actor.getInConnectorsBegin(); it != actor.getInConnectorsEnd(); ++it) {
        addUnconnected(Actor::ConnectorContainer::connectorFromIterator(it));
      }
      for (auto it = actor.getOutConnectorsBegin(); it != actor.getOutConnectorsEnd(); ++it) {
        addUnconnected(Actor::ConnectorContainer::connectorFromIterator(it));
      }
    }
  } else if (_serviceLevel == morlin::gen::SERVICE_LEVEL_SERVICE) {
    for (const auto v : boost::make_iterator_range(vertices(g))) {
      const Actor& actor = *g[v].actor;
      const auto type = actor.getActorType();
      if (!type || !(type->getXmlId() == serviceInterfaceTypeId)) {
        continue;
      }
      const boost::shared_ptr<Connector> input = actor.getInConnector(serviceDefaultInput);
      // An unconnected input has no source to borrow from, and one that is already mapped keeps
      // its port.
      if (!input || input->getNumConnectedEdges() == 0 || _session->portFromConnector(input)) {
        continue;
      }
      // The input becomes a second name for the port of the output feeding its first edge, so no
      // buffer is added. This relies on the edge loop above having mapped that output already.
      const SDFedgeDescriptor first = _graph->getEdge(*input->getConnectedEdgesBegin());
      _session->addPortMapping(SDFedgeId::null, input,
                               _session->portFromConnector(_graph->getEdgeOutConnector(first)));
    }
  }
}

void PortAllocationGenerator::visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode> node) {
  const SDFAdjacencyList& g = _graph->getGraph();
  // Repeats the node as often as its counter says. Children are reset on every round, so a node
  // with count 2 around a child with count 3 fires the child's unit 6 times.
  while (node->getCounter() != 0) {
    node->decCounter();
    if (node->getActor()) {
      SDFvertex v;
      try {
        v = _graph->getVertex(node->getActor());
      } catch (const ActorNotRegistered&) {
        // The schedule fires a unit that has left the graph since it was made.
        throw SDFInconsistentGraph();
      }
      // Inputs are consumed before outputs are produced, so an edge from a unit to itself needs
      // enough initial tokens for the first firing. The comparison must precede the subtraction,
      // as the unsigned count would wrap around below zero.
      for (const auto e : boost::make_iterator_range(in_edges(v, g))) {
        std::uint64_t& tokens = _tokens.at(g[e].edgeId);
        if (tokens < g[e].consumption) {
          throw PortBufferUnderrun();
        }
        tokens -= g[e].consumption;
      }
      for (const auto e : boost::make_iterator_range(out_edges(v, g))) {
        _tokens.at(g[e].edgeId) += g[e].production;
        std::uint32_t& size = _sizes.at(g[e].edgeId);
        size = std::max(size, g[e].production);
      }
    }
    for (auto it = node->getChildrenBegin(); it != node->getChildrenEnd(); ++it) {
      (*it)->resetCounter();
      (*it)->acceptGenerator(*this);
    }
  }
}

} // namespace gen
} // namespace sdf
} // namespace morlin
