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

TEST(CobottaRunTest, TheStatusEndsTheProgramAndTheHeldCommandGoesOutOncePerTick) {
  ensureApplication();
  for (const std::string& line : blocktest::ShippedUnits::loadProblems()) {
    ADD_FAILURE() << line;
  }
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string project = folder.filePath("cobotta_hold.vtpx").toStdString();
  examples::writeExample(holdProject(), project);
  QDir(folder.path()).mkdir("home");

  GatewayStub stub;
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
  ASSERT_TRUE(interpreter.waitForStarted(10000));
  // The stub is served while the program runs, so events are processed while waiting.
  ASSERT_TRUE(waitFor([&] { return interpreter.state() == QProcess::NotRunning; }, 30000));
  const auto ran = std::chrono::steady_clock::now() - started;
  const QString out = QString::fromUtf8(interpreter.readAllStandardOutput());
  EXPECT_TRUE(out.contains("Project ready!")) << out.toStdString();
  EXPECT_TRUE(out.contains("Program terminated.")) << out.toStdString();
  EXPECT_EQ(interpreter.exitCode(), 0)
      << out.toStdString() << QString::fromUtf8(interpreter.readAllStandardError()).toStdString();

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

} // namespace
} // namespace gatewaytest
