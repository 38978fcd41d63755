// Buffer ports of diagram programs: sizes from a symbolic run of the schedule, one port per
// output shared by its edges, and the further mappings of the service levels.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "morlin/model/PortBufferUnderrun.h"
#include "morlin/model/SDFInconsistentGraph.h"
#include "morlin/sdf/gen/PortAllocationGenerator.h"
#include "morlin/sdf/gen/session/PortMappingSession.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/sched/Port.h"
#include "sched/SchedProgram.h"
#include "morlin/tests/CaseName.h"

namespace {

using morlin::sdf::Port;
using morlin::sdf::gen::PortAllocationGenerator;
using morlin::sdf::gen::session::PortMappingSession;
using Container = PortMappingSession::PortMappingContainer;

// Runs the port allocator over small graphs and inspects the mappings it leaves in a session.
// Tests build edges with the base fixture, call allocate() for a service level, then look ports up
// by edge id or by connector. Edge mappings stand under their edge id, while the further ones of
// the debug and service levels stand under the null id, which nullEntries() counts. The allocator
// relies on the program's current schedule, so a graph edited after scheduling is refused.
class PortAllocationGeneratorTest : public sdftest::SchedProgramTest {
protected:
  // Returns the session it filled. A null session is replaced by a new one; passing one in lets a
  // test allocate twice into the same mappings or look at them after an exception.
  boost::shared_ptr<PortMappingSession> allocate(morlin::gen::ServiceLevel level,
                                                 boost::shared_ptr<PortMappingSession> session = {}) {
    if (!session) {
      session = PortMappingSession::create();
    }
    PortAllocationGenerator allocator(session, level);
    program->acceptGenerator(allocator);
    return session;
  }
  // Many mappings can share the null edge id, so the count may exceed one.
  std::size_t nullEntries(const PortMappingSession& session) const {
    return session.portMappings().count(morlin::sdf::SDFedgeId::null);
  }
};

struct SizeCase {
  const char* label;
  // After the colon come production, consumption and initial values of an edge; an edge without
  // them carries one value per firing and no delay.
  const char* graph;
  unsigned size; // of the port of A's output
};

// In these rows the size is the larger of production and delay: 4/2/0 gives 4, 1/1/5 gives 5. With
// 1/3/0 three tokens must gather before B fires, but the port still holds 1. In the cycle the
// delay of 3 lies on B's output, so A's port stays at 1.
const SizeCase sizeCases[] = {
    {"production beyond consumption", "A>B:4/2/0", 4},
    {"delay beyond production", "A>B:1/1/5", 5},
    {"one value per firing", "A>B", 1},
    {"tokens piling up do not count", "A>B:1/3/0", 1},
    {"delayed cycle", "A>B B>A:1/1/3", 1},
};

class SizeTable : public PortAllocationGeneratorTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeTable, PortOfTheOutput) {
  const SizeCase& c = GetParam();
  build(c.graph);
  // Without a schedule no ports would be allocated, so a badly built graph is reported here first.
  ASSERT_TRUE(program->getSchedule()) << c.label;
  const auto session = allocate(morlin::gen::SERVICE_LEVEL_PLAIN);
  const auto port = session->portFromConnector(unit("A")->getOutConnector("o0"));
  ASSERT_TRUE(port) << c.label;
  EXPECT_EQ(c.size, port->getSize()) << c.label;
  EXPECT_EQ(unit("A")->getOutConnector("o0")->getType(), port->getPortType());
  // At the plain level only edges are mapped, so nothing may stand under the null id.
  EXPECT_EQ(0u, nullEntries(*session));
}

INSTANTIATE_TEST_SUITE_P(PortAllocationGenerator, SizeTable, ::testing::ValuesIn(sizeCases),
                         [](const ::testing::TestParamInfo<SizeCase>& info) {
                           // Test names may contain only letters, digits and underscores, so the
                           // label with its spaces goes through caseName().
                           return caseName(info.index, info.param.label);
                         });

TEST_F(PortAllocationGeneratorTest, ProgramWithoutScheduleGetsNoPorts) {
  // The debug level is the one that also maps unconnected connectors, so an empty result here
  // shows that the missing schedule stops those as well.
  EXPECT_TRUE(allocate(morlin::gen::SERVICE_LEVEL_DEBUG)->portMappings().empty());
  // The bracket holds back scheduling until both edges are in place. The cycle has no initial
  // values, so A waits for B and B for A.
  program->beginUpdate();
  build("A>B B>A"); // never schedulable
  program->endUpdate(true);
  EXPECT_FALSE(program->getSchedule());
  EXPECT_TRUE(allocate(morlin::gen::SERVICE_LEVEL_DEBUG)->portMappings().empty());
}

TEST_F(PortAllocationGeneratorTest, EdgesOfOneOutputShareAPortSizedForAllOfThem) {
  const auto first = edge("X", "B");
  // The first edge needs room for 1 value and this one for its 3 initial values, so the common
  // port must take the larger.
  const auto second = edge("X", "C", 1, 1, 3);
  const auto session = allocate(morlin::gen::SERVICE_LEVEL_PLAIN);
  ASSERT_EQ(2u, session->portMappings().size());
  const auto port = session->portFromEdgeId(first);
  ASSERT_TRUE(port);
  EXPECT_EQ(port, session->portFromEdgeId(second));
  // The second edge's three initial values must fit as well.
  EXPECT_EQ(3u, port->getSize());
  // An edge mapping names the output it starts from, not the input it leads to.
  for (auto it = session->portMappings().begin(); it != session->portMappings().end(); ++it) {
    EXPECT_EQ(unit("X")->getOutConnector("o0"), Container::connectorFromIterator(it));
  }
  // A second run over the filled session adds nothing.
  allocate(morlin::gen::SERVICE_LEVEL_PLAIN, session);
  EXPECT_EQ(2u, session->portMappings().size());
}

TEST_F(PortAllocationGeneratorTest, DebugLevelGivesUnconnectedConnectorsOneValuePorts) {
  build("A>B");
  // The value is written before allocation, as the port takes its default from the connector.
  unit("A")->getInConnector("i3")->write(tyk::core::variant::Variant(std::int16_t(7)));
  const auto session = allocate(morlin::gen::SERVICE_LEVEL_DEBUG);
  // A: eight free inputs and o1; B: seven free inputs, o0 and o1.
  EXPECT_EQ(18u, nullEntries(*session));
  // The 18 connectors without an edge plus the one edge from A to B.
  EXPECT_EQ(19u, session->portMappings().size());
  std::set<boost::shared_ptr<morlin::sdf::Connector>> mapped;
  for (auto it = session->portMappings().begin(); it != session->portMappings().end(); ++it) {
    // Edge mappings have an id that tests true; only those under the null id are of interest here.
    if (Container::edgeIdFromIterator(it)) {
      continue;
    }
    const auto& connector = Container::connectorFromIterator(it);
    EXPECT_EQ(0u, connector->getNumConnectedEdges());
    EXPECT_EQ(1u, Container::portFromIterator(it)->getSize());
    // insert() reports false for a connector seen before, so a connector mapped twice fails here.
    EXPECT_TRUE(mapped.insert(connector).second);
  }
  const auto held = session->portFromConnector(unit("A")->getInConnector("i3"));
  ASSERT_TRUE(held);
  EXPECT_EQ(7, held->getDefaultValue().get<std::int16_t>());
  // A fed input has no mapping of its own; its port is reached through the edge or the output at
  // its other end.
  EXPECT_FALSE(session->portFromConnector(unit("B")->getInConnector("i0")));
}

TEST_F(PortAllocationGeneratorTest, ServiceLevelSharesTheSourcePortWithTheServiceDefault) {
  const auto fed = connect(unit("A"), "o0", unit("SvcS"), "default_value");
  unit("SvcT");
  const auto session = allocate(morlin::gen::SERVICE_LEVEL_SERVICE);
  // The entry belongs to the fed input of SvcS and leads to the port the edge already has, so no
  // second port arises. SvcT's input has no source whose port it could share, and gets no mapping.
  EXPECT_EQ(1u, nullEntries(*session));
  const auto shared = session->portFromConnector(unit("SvcS")->getInConnector("default_value"));
  ASSERT_TRUE(shared);
  EXPECT_EQ(session->portFromEdgeId(fed), shared);
  EXPECT_FALSE(session->portFromConnector(unit("SvcT")->getInConnector("default_value")));
  // The plain level maps the edge only.
  EXPECT_EQ(0u, nullEntries(*allocate(morlin::gen::SERVICE_LEVEL_PLAIN)));
}

TEST_F(PortAllocationGeneratorTest, ScheduleThatNoLongerFitsIsRefusedWithoutPorts) {
  const auto ab = edge("A", "B");
  ASSERT_TRUE(program->getSchedule());
  const auto session = PortMappingSession::create();

  // Edits inside an open bracket are not scheduled yet.
  program->beginUpdate();
  // The schedule still fires B after one value from A, but B now asks for two, so the run finds
  // too few.
  graph().setConsumption(graph().getEdge(ab), 2);
  EXPECT_THROW(allocate(morlin::gen::SERVICE_LEVEL_DEBUG, session), morlin::PortBufferUnderrun);
  graph().setConsumption(graph().getEdge(ab), 1);
  // Consumption is back at 1, so the only misfit left is C, which has an edge but does not occur
  // in the old schedule.
  edge("A", "C");
  EXPECT_THROW(allocate(morlin::gen::SERVICE_LEVEL_DEBUG, session), morlin::SDFInconsistentGraph);
  // Now the schedule also contains a unit that is gone from the graph.
  graph().removeActor(unit("B"));
  EXPECT_THROW(allocate(morlin::gen::SERVICE_LEVEL_DEBUG, session), morlin::SDFInconsistentGraph);
  // None of the three refusals may leave a partial allocation behind, or a later run would mix it
  // with its own ports.
  EXPECT_TRUE(session->portMappings().empty());
  // Closing the bracket schedules the graph as it now is. B left with its edge, so the edge from A
  // to C remains and gives the single mapping below.
  program->endUpdate(true);

  allocate(morlin::gen::SERVICE_LEVEL_PLAIN, session);
  EXPECT_EQ(1u, session->portMappings().size());
}

} // namespace
