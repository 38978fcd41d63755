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
  const SDFedgeId early;
  const SDFedgeId late;
  session->addPortMapping(late, x, p1);
  session->addPortMapping(early, x, p2);
  session->addPortMapping(late, y, p2); // an edge id maps once; the first mapping stays
  EXPECT_EQ(p1, session->portFromEdgeId(late));
  EXPECT_EQ(p2, session->portFromConnector(x)); // edge-id order, not insertion order
  EXPECT_FALSE(session->portFromConnector(y));
  EXPECT_FALSE(session->portFromEdgeId(SDFedgeId()));

  session->addPortMapping(SDFedgeId::null, y, p1);
  session->addPortMapping(SDFedgeId::null, y, p2); // entries without edge may repeat
  EXPECT_EQ(4u, session->portMappings().size());
  EXPECT_EQ(p1, session->portFromConnector(y));
  EXPECT_EQ(SDFedgeId::null,
            PortMappingSession::PortMappingContainer::edgeIdFromIterator(session->portMappings().begin()));

  session->removePortMapping(early);
  session->removePortMapping(early);
  EXPECT_FALSE(session->portFromEdgeId(early));
  EXPECT_EQ(p1, session->portFromConnector(x));
  EXPECT_EQ(3u, session->portMappings().size());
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
  EXPECT_EQ(0u, id.rfind("port_", 0));
  EXPECT_EQ(id, port->getIdentifier(*ids));
  EXPECT_NE(id, Port::create(int16, 1)->getIdentifier(*ids));
}

} // namespace
