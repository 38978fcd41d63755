// A project with the robot-arm gateway device runs in the headless interpreter against the gateway
// stub: the status block's speed ends the program, the hold block's command reaches the gateway.
#include <chrono>

#include <QDir>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ExampleProjects.h"
#include "GatewayStub.h"
#include "ProjectBuilder.h"
#include "ShippedUnits.h"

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

/// The interpreter's run of the hold project against the stub: its output, error output and exit
/// code, and how long it ran.
struct HoldRun {
  QString out;
  QString errors;
  int exitCode = -1;
  bool ended = false;
  std::chrono::steady_clock::duration ran{};
};

HoldRun runHoldProject(const GatewayStub& stub) {
  ensureApplication();
  for (const std::string& line : blocktest::ShippedUnits::loadProblems()) {
    ADD_FAILURE() << line;
  }
  HoldRun run;
  QTemporaryDir folder;
  if (!folder.isValid()) {
    ADD_FAILURE() << "no temporary folder";
    return run;
  }
  const std::string project = folder.filePath("cobotta_hold.vtpx").toStdString();
  examples::writeExample(holdProject(), project);
  QDir(folder.path()).mkdir("home");

  QProcess interpreter;
  interpreter.setProgram(QString(VANTEL_BUILD_TREE) + "/bin/vantel_interpreter");
  interpreter.setArguments(
      {"-f", QString::fromStdString(project), "--set", "Arm:ipAddress=" + stub.address()});
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", folder.filePath("home"));
  interpreter.setProcessEnvironment(environment);
  interpreter.setWorkingDirectory(folder.path());
  const auto started = std::chrono::steady_clock::now();
  interpreter.start();
  if (!interpreter.waitForStarted(10000)) {
    ADD_FAILURE() << "the interpreter did not start";
    return run;
  }
  // The stub is served while the program runs, so events are processed while waiting.
  run.ended = waitFor([&] { return interpreter.state() == QProcess::NotRunning; }, 30000);
  if (!run.ended) {
    interpreter.kill();
    interpreter.waitForFinished(5000);
  }
  run.ran = std::chrono::steady_clock::now() - started;
  run.out = QString::fromUtf8(interpreter.readAllStandardOutput());
  run.errors = QString::fromUtf8(interpreter.readAllStandardError());
  run.exitCode = interpreter.exitCode();
  return run;
}

TEST(CobottaRunTest, TheStatusEndsTheProgramAndTheHeldCommandGoesOutOncePerTick) {
  GatewayStub stub;
  const HoldRun run = runHoldProject(stub);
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
  const HoldRun run = runHoldProject(stub);
  ASSERT_TRUE(run.ended) << "the run went on without its gateway\n" << run.out.toStdString();
  EXPECT_EQ(run.exitCode, 3) << run.out.toStdString() << run.errors.toStdString();
  EXPECT_TRUE(run.out.contains("has been disconnected")) << run.out.toStdString();
  EXPECT_GE(stub.requests("PUT", "cobotta/Program/Hold").size(), 2) << "commands waited behind polls";
}

} // namespace
} // namespace gatewaytest
