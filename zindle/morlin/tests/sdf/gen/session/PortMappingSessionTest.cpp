/*
 * Checks the session that ties edge ids and connectors to ports, and the ports it hands out.
 * Entries are kept in edge-id order, and a connector resolves to the port of its first entry in
 * that order, so both additions and removals can change the answer. One test pins this down with a
 * few chosen entries; another replays a list of operations and compares the look-up with a plain
 * walk after each step. The last test covers the port's own data and its identifier within a
 * serialization session.
 */
#include <vector>

#include <gtest/gtest.h>

#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/sdf/gen/session/PortMappingSession.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/sched/Port.h"
#include "sched/SchedProgram.h"

namespace {

using morlin::sdf::Port;
using morlin::sdf::SDFedgeId;
using morlin::sdf::gen::session::PortMappingSession;

class PortMappingSessionTest : public sdftest::SchedProgramTest {};

TEST_F(PortMappingSessionTest, MapsEdgesOnceAndConnectorsToTheirFirstPort) {
  const auto x = unit("A")->getOutConnector("o0");
  const auto y = unit("A")->getOutConnector("o1");
  const auto session = PortMappingSession::create();
  const auto p1 = Port::create(int16, 1);
  const auto p2 = Port::create(int16, 2);
  // Default construction gives a new id that sorts after those made before it, so the order of
  // these two declarations matters to the test.
  const SDFedgeId early;
  const SDFedgeId late;
  session->addPortMapping(late, x, p1);
  session->addPortMapping(early, x, p2);
  session->addPortMapping(late, y, p2); // an edge id maps once; the first mapping stays
  EXPECT_EQ(p1, session->portFromEdgeId(late));
  EXPECT_EQ(p2, session->portFromConnector(x)); // edge-id order, not insertion order
  // The third addition was dropped as a whole because its edge id was taken, so y has no entry
  // yet.
  EXPECT_FALSE(session->portFromConnector(y));
  EXPECT_FALSE(session->portFromEdgeId(SDFedgeId()));

  session->addPortMapping(SDFedgeId::null, y, p1);
  session->addPortMapping(SDFedgeId::null, y, p2); // entries without edge may repeat
  // Two entries with real ids plus two without an edge.
  EXPECT_EQ(4u, session->portMappings().size());
  // Among entries without an edge, the one added first decides.
  EXPECT_EQ(p1, session->portFromConnector(y));
  // The null id sorts before the real ones, although it was added last.
  EXPECT_EQ(SDFedgeId::null,
            PortMappingSession::PortMappingContainer::edgeIdFromIterator(session->portMappings().begin()));

  session->removePortMapping(early);
  // Removing an id that is already gone changes nothing.
  session->removePortMapping(early);
  EXPECT_FALSE(session->portFromEdgeId(early));
  // With the early entry gone, x falls back from p2 to p1, the port of its remaining entry.
  EXPECT_EQ(p1, session->portFromConnector(x));
  EXPECT_EQ(3u, session->portMappings().size());
}

// The connector look-up is indexed; after every addition and removal it must still give what a
// walk through the entries in edge-id order gives.
TEST_F(PortMappingSessionTest, ConnectorLookUpAgreesWithAWalkThroughTheEntries) {
  const std::vector<boost::shared_ptr<morlin::sdf::Connector>> connectors = {
      unit("A")->getOutConnector("o0"), unit("A")->getOutConnector("o1")};
  std::vector<SDFedgeId> ids(6);
  std::vector<boost::shared_ptr<Port>> ports;
  for (int i = 0; i < 4; ++i) {
    // The ports are alike in type and size; comparing pointers tells them apart.
    ports.push_back(Port::create(int16, 1));
  }
  // The reference answer: the first entry with this connector in container order, or an empty
  // pointer when there is none.
  const auto walk = [](const PortMappingSession& session,
                       const boost::shared_ptr<morlin::sdf::Connector>& c) {
    for (auto it = session.portMappings().begin(); it != session.portMappings().end(); ++it) {
      if (PortMappingSession::PortMappingContainer::connectorFromIterator(it) == c) {
        return PortMappingSession::PortMappingContainer::portFromIterator(it);
      }
    }
    return boost::shared_ptr<Port>();
  };
  const auto session = PortMappingSession::create();
  // (add or remove, edge id index or -1 for none, connector, port)
  const struct Operation {
    // A removal uses the id alone, so its connector and port columns are fillers. Example for
    // connector 0: adding id 3 gives port 0, adding id 1 moves the answer to port 1, and after id
    // 2 is added and id 1 removed it is port 2.
    bool add;
    int id;
    int connector;
    int port;
  } operations[] = {{true, 3, 0, 0},   {true, 1, 0, 1},  {true, -1, 1, 2}, {true, 5, 1, 3},
                    {true, -1, 1, 0},  {true, 0, 1, 1},  {false, 0, 0, 0}, {true, 2, 0, 2},
                    {false, 1, 0, 0},  {false, 3, 0, 0}, {false, 2, 0, 0}, {true, 4, 0, 3},
                    {false, -1, 0, 0}, {true, -1, 0, 1}, {false, 4, 0, 0}};
  int step = 0;
  for (const Operation& op : operations) {
    const SDFedgeId id = op.id < 0 ? SDFedgeId::null : ids[static_cast<std::size_t>(op.id)];
    if (op.add) {
      session->addPortMapping(id, connectors[static_cast<std::size_t>(op.connector)],
                              ports[static_cast<std::size_t>(op.port)]);
    } else {
      session->removePortMapping(id);
    }
    for (const auto& connector : connectors) {
      // Both connectors are compared, since a step on one must leave the other's answer intact.
      EXPECT_EQ(walk(*session, connector), session->portFromConnector(connector)) << "after step " << step;
    }
    ++step;
  }
}

TEST_F(PortMappingSessionTest, PortsKeepTypeSizeDefaultAndIdentifier) {
  const auto port = Port::create(int16, 4);
  EXPECT_EQ(int16, port->getPortType());
  EXPECT_EQ(4u, port->getSize());
  EXPECT_TRUE(port->getDefaultValue().isEmpty());
  port->setDefaultValue(tyk::core::variant::Variant(std::int16_t(3)));
  EXPECT_EQ(3, port->getDefaultValue().get<std::int16_t>());
  const auto ids = morlin::gen::session::SerializationIdSession::create();
  const std::string id = port->getIdentifier(*ids);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(0u, id.rfind("port_", 0));
  // Asking again within the same session must give the same identifier, while another port gets a
  // different one.
  EXPECT_EQ(id, port->getIdentifier(*ids));
  EXPECT_NE(id, Port::create(int16, 1)->getIdentifier(*ids));
}

} // namespace
