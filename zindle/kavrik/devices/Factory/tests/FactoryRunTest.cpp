// The examples of the fleet block pages as one project in the headless interpreter against the
// gateway stub as the fleet server: the orders the pages promise reach the server, and the state
// block tells that robot 1 is idle.
#include <string>
#include <vector>

#include <QJsonObject>
#include <gtest/gtest.h>

#include "GatewayRun.h"
#include "GatewayStub.h"
#include "ProjectBuilder.h"

namespace gatewaytest {
namespace {

/// GotoPosition with robot 1 and position 3, DockTo with robot 1, station 2 and belt 1, each with
/// `Start` true from the first cycle on (one rising edge); State of robot 1 into "idle". The chart
/// waits for "idle", then lingers half a second in a counting step, so that the orders reach the
/// server whole.
morlin::model::ProjectPtr pageExamplesProject() {
  examples::ProjectBuilder b;
  const auto fleet = b.device("TYK GmbH Factory", "Fleet");
  b.global("idle", "float", Variant(0.0f));
  const auto diagram = b.diagram("Examples");
  const auto go = b.unit(diagram, fleet, "TYK GmbH Factory GotoPosition", "go", "GotoPosition");
  b.preset(go, "RovaloID", Variant(1));
  b.preset(go, "PositionID", Variant(3));
  b.preset(go, "Start", Variant(true));
  const auto dock = b.unit(diagram, fleet, "TYK GmbH Factory DockTo", "dock", "DockTo");
  b.preset(dock, "RovaloID", Variant(1));
  b.preset(dock, "StationID", Variant(2));
  b.preset(dock, "BeltID", Variant(1));
  b.preset(dock, "Start", Variant(true));
  const auto state = b.unit(diagram, fleet, "TYK GmbH Factory State", "state", "State");
  b.preset(state, "RovaloID", Variant(1));
  b.connect(state, "idle", b.writer(diagram, "idle"), "new_value");
  b.step("Examples", diagram, util::XTime(0.02));
  b.transition("idle >= 1");
  appendLingerStep(b, 25);
  return b.project();
}

TEST(FactoryRunTest, ThePageExamplesReachTheFleetServer) {
  const PageExample examples[] = {
      {"Factory GotoPosition", "robot 1 to position 3", "v1/gotoposition", "{\"position\":3,\"robot\":1}"},
      {"Factory DockTo", "robot 1 at station 2, belt 1", "v1/qvsdocking",
       "{\"action\":\"DOCK\",\"belt\":1,\"robot\":1,\"station\":2}"},
  };
  GatewayStub stub;
  const InterpreterRun run = runShippedProject(pageExamplesProject, "Fleet", stub);
  ASSERT_TRUE(endedNormally(run)) << "robot 1 never read idle, or the run failed";
  for (const PageExample& example : examples) {
    SCOPED_TRACE(std::string(example.page) + ": " + example.example);
    // One rising edge of Start: one order.
    EXPECT_EQ(wholeBodies(stub.requests("POST", example.path)), std::vector<std::string>{example.body});
  }
}

} // namespace
} // namespace gatewaytest
