// A project with the robot-arm gateway device runs in the headless interpreter against the gateway
// stub: the status block's speed ends the program, the hold block's command reaches the gateway,
// and the examples of the robot-arm block pages do what the pages say.
#include <chrono>
#include <string>
#include <vector>

#include <QJsonDocument>
#include <gtest/gtest.h>

#include "GatewayRun.h"
#include "GatewayStub.h"
#include "ProjectBuilder.h"

namespace gatewaytest {
namespace {

/// Status -> "speed"; Hold with its input at 1; the program ends once "speed" reached 40.
morlin::model::ProjectPtr holdProject() {
  examples::ProjectBuilder b;
  const auto arm = b.device("TYK GmbH Cobotta", "Arm");
  b.global("speed", "float", Variant(0.0f));
  const auto diagram = b.diagram("Watch");
  const auto status = b.unit(diagram, arm, "TYK GmbH Cobotta Status", "status", "Status");
  b.connect(status, "speed", b.writer(diagram, "speed"), "new_value");
  const auto hold = b.unit(diagram, arm, "TYK GmbH Cobotta Hold", "hold", "Hold");
  b.preset(hold, "hold", Variant(1));
  b.step("Watch", diagram, util::XTime(0.02));
  b.transition("speed >= 40");
  return b.project();
}

/// The run of the hold project against the stub.
InterpreterRun runHoldProject(const GatewayStub& stub) { return runShippedProject(holdProject, "Arm", stub); }

TEST(CobottaRunTest, TheStatusEndsTheProgramAndTheHeldCommandGoesOutOncePerTick) {
  GatewayStub stub;
  const InterpreterRun run = runHoldProject(stub);
  ASSERT_TRUE(run.ended);
  const QString& out = run.out;
  const auto ran = run.ran;
  EXPECT_TRUE(out.contains("Project ready!")) << out.toStdString();
  EXPECT_TRUE(out.contains("Program terminated.")) << out.toStdString();
  EXPECT_EQ(run.exitCode, 0) << out.toStdString() << run.errors.toStdString();

  EXPECT_GE(stub.requests("GET", "cobotta/Status").size(), 1);
  EXPECT_GE(stub.requests("GET", "cobotta/Io/135").size(), 1);
  const QList<QJsonObject> holds = stub.requests("PUT", "cobotta/Program/Hold");
  ASSERT_GE(holds.size(), 1);
  EXPECT_EQ(holds.first().value("contentType").toString(), "application/json");
  // Every whole body is the command; a request still in flight when the program ended reaches the
  // stub cut short, which a loaded machine makes likelier (the gateway's own tests check every
  // body against the stub).
  int whole = 0;
  for (const QJsonObject& hold : holds) {
    const QJsonDocument body = QJsonDocument::fromJson(hold.value("body").toString().toUtf8());
    if (!body.isNull()) {
      ++whole;
      EXPECT_EQ(body.toJson(QJsonDocument::Compact), QByteArray("{\"execute\":1}"));
    }
  }
  EXPECT_GE(whole, holds.size() - 1) << "only the last one may be cut short";
  // At most one per 500 ms tick while the program ran (diagram steps come every 20 ms).
  const int ticks =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(ran).count() / 500) + 1;
  EXPECT_LE(holds.size(), ticks);
}

// A gateway that trickles its GET replies: the held command still goes out, and the run ends by
// itself with the gateway reported lost (exit code 3) instead of running blind.
TEST(CobottaRunTest, ATricklingGatewayEndsTheRunWithTheLossReported) {
  GatewayStub stub("trickle");
  const InterpreterRun run = runHoldProject(stub);
  ASSERT_TRUE(run.ended) << "the run went on without its gateway\n" << run.out.toStdString();
  EXPECT_EQ(run.exitCode, 3) << run.out.toStdString() << run.errors.toStdString();
  EXPECT_TRUE(run.out.contains("has been disconnected")) << run.out.toStdString();
  EXPECT_GE(stub.requests("PUT", "cobotta/Program/Hold").size(), 2) << "commands waited behind polls";
}

/// The examples of the robot-arm pages as one program: DIN2 into "din2", DOUT0 with `value` 1,
/// SetSpeed with 20, Start with `start` 1 and `name` "pick". The chart waits for "din2 == 1" (the
/// DIN page's transition), then lingers half a second in a counting step, so that the last
/// commands reach the gateway whole.
morlin::model::ProjectPtr pageExamplesProject() {
  examples::ProjectBuilder b;
  const auto arm = b.device("TYK GmbH Cobotta", "Arm");
  b.global("din2", "float", Variant(0.0f));
  const auto diagram = b.diagram("Examples");
  b.connect(b.unit(diagram, arm, "TYK GmbH Cobotta DIN", "din2", "DIN2"), "value", b.writer(diagram, "din2"),
            "new_value");
  b.preset(b.unit(diagram, arm, "TYK GmbH Cobotta DOUT", "dout0", "DOUT0"), "value", Variant(1));
  b.preset(b.unit(diagram, arm, "TYK GmbH Cobotta SetSpeed", "speed", "SetSpeed"), "speed", Variant(20));
  const auto start = b.unit(diagram, arm, "TYK GmbH Cobotta Start", "start", "Start");
  b.preset(start, "start", Variant(1));
  b.preset(start, "name", Variant(std::string("pick")));
  b.step("Examples", diagram, util::XTime(0.02));
  b.transition("din2 == 1");
  appendLingerStep(b, 25);
  return b.project();
}

// Each copyable example of a robot-arm block page, run in the interpreter against the gateway
// stub: the request the page promises reaches the gateway, and the DIN page's transition ends the
// step once the gateway reports the input at 1.
TEST(CobottaRunTest, ThePageExamplesReachTheGateway) {
  const PageExample examples[] = {
      {"Cobotta DOUT", "DOUT0 with value 1 switches output 0 on", "cobotta/Io/136", "{\"value\":1}"},
      {"Cobotta SetSpeed", "20 into speed", "cobotta/Speed", "{\"speed\":20}"},
      {"Cobotta Start", "start at 1 and name \"pick\"", "cobotta/Program/Start",
       "{\"execute\":1,\"progname\":\"pick\"}"},
  };
  GatewayStub stub;
  stub.set("GET", "cobotta/Io/130", "json", "{\"result\":\"OK\",\"value\":1}");
  const InterpreterRun run = runShippedProject(pageExamplesProject, "Arm", stub);
  ASSERT_TRUE(endedNormally(run)) << "DIN2 never read 1, or the run failed";
  for (const PageExample& example : examples) {
    SCOPED_TRACE(std::string(example.page) + ": " + example.example);
    const std::vector<std::string> bodies = wholeBodies(stub.requests("PUT", example.path));
    ASSERT_FALSE(bodies.empty());
    for (const std::string& body : bodies) {
      EXPECT_EQ(body, example.body);
    }
  }
  // Nothing else was commanded.
  for (const QJsonObject& request : stub.requests()) {
    if (request.value("method").toString() == "PUT") {
      const QString path = request.value("path").toString();
      EXPECT_TRUE(path == "cobotta/Io/136" || path == "cobotta/Speed" || path == "cobotta/Program/Start")
          << path.toStdString();
    }
  }
}

} // namespace
} // namespace gatewaytest
