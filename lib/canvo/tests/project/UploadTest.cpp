// The upload of the active project to a connected robot, end to end: the shipped robot device on a
// scripted robot at 127.0.0.1 enables the upload, and Python's HTTP server on 127.0.0.1:80 receives
// the request and checks it the way Python writes the same JSON.
#include <memory>

#include <QAction>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "canvo/Actions.h"
#include "canvo/project/Device.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Variable.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/rovalo/api2/ScriptedRobot.h"

using canvo::project::Manager;
using canvo::project::Project;
using tyk::core::variant::Variant;

// The receiver runs as a process of its own, so the test's event loop stays free to send the
// request. The receiver must listen and the robot must be connected before the trigger, and the
// receiver must have ended before its report is read.
TEST(UploadToRobotTest, OnePutWithThePackedProjectAndTheAnswerLogged) {
  editortest::TempFolder folder;
  QProcess receiver;
  receiver.setProcessChannelMode(QProcess::MergedChannels);
  receiver.start("python3", {QStringLiteral(UPLOAD_RECEIVER), folder.path("result.json")});
  ASSERT_TRUE(receiver.waitForStarted(5000));
  // A receiver that stays silent for five seconds, or prints something other than "ready", leads
  // to the skip instead of a failure. Many systems reserve port 80 for privileged users.
  if (!receiver.waitForReadyRead(5000) || !receiver.readAll().contains("ready")) {
    receiver.waitForFinished(5000);
    GTEST_SKIP() << "port 80 of 127.0.0.1 cannot be bound here";
  }

  const auto type =
      morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString("TYK GmbH Rovalo"));
  ASSERT_TRUE(type) << "no description of the robot device in the build tree";
  const auto robot = tyk::rovalo::api2::ScriptedRobot::create("upload");
  robot->registerAt("127.0.0.1");

  Manager* const manager = Manager::singleton();
  Project* const project = manager->createNewProject();
  project->setFileInfo(QFileInfo(folder.path("demo.vtp2")));
  const canvo::project::DevicePtr device = project->addDevice(type->getId());
  QAction* const upload = &canvo::Actions::singleton()->uploadCurrentProgramAction;
  // The disabled action is the baseline: without it, an action enabled from the beginning would
  // satisfy the wait below.
  EXPECT_FALSE(upload->isEnabled());
  const auto instance = device->deviceInstance();
  ASSERT_TRUE(instance->getConfigVar("ipAddress"));
  // The address goes in before connect(), so that the instance looks for the robot under the
  // address registered above.
  instance->getConfigVar("ipAddress")->write(Variant(std::string("127.0.0.1")));
  instance->connect();
  ASSERT_TRUE(QTest::qWaitFor([upload] { return upload->isEnabled(); }, 5000)) << "the connected robot";
  ASSERT_EQ("127.0.0.1", device->simulationDirectExec(Variant(std::string("GET_HTTP_ADDRESS")), Variant())
                             .get<QString>()
                             .toStdString());

  // The capture begins before the trigger, otherwise the announcement of the upload could be
  // missed.
  editortest::LogCapture log;
  const QByteArray xml = project->saveToMem();
  upload->trigger();
  // The request goes out from the event loop, which therefore has to run while waiting.
  ASSERT_TRUE(QTest::qWaitFor([&receiver] { return receiver.state() == QProcess::NotRunning; }, 5000));
  // gtest evaluates the streamed part on failure alone. The merged channels let it include
  // Python's error output.
  EXPECT_EQ(0, receiver.exitCode()) << receiver.readAll().toStdString();
  // The receiver can end before the editor has handled its answer, so the message gets a wait of
  // its own.
  ASSERT_TRUE(QTest::qWaitFor([&log] { return log.contains("ok"); }, 5000)) << "the answer's message";

  const QJsonObject result =
      QJsonDocument::fromJson(editortest::readFile(folder.path("result.json"))).object();
  EXPECT_EQ("/data/uploadProgram", result.value("path").toString().toStdString());
  EXPECT_EQ("application/json", result.value("content_type").toString().toStdString());
  EXPECT_TRUE(result.value("body_is_pythons").toBool());
  EXPECT_EQ("demo.vtpx", result.value("name").toString().toStdString());
  EXPECT_TRUE(result.value("size_matches").toBool());
  EXPECT_EQ(xml.toStdString(), result.value("xml").toString().toStdString());
  bool announced = false;
  for (const std::string& line : log.lines()) {
    // rfind with position 0 tests for a prefix. The byte count between the two pieces of text is
    // not compared.
    announced =
        announced || (line.rfind("Uploading demo.vtpx with ", 0) == 0 &&
                      line.find(" bytes to http://127.0.0.1/data/uploadProgram") != std::string::npos);
  }
  EXPECT_TRUE(announced);

  instance->disconnect();
  EXPECT_TRUE(QTest::qWaitFor([upload] { return !upload->isEnabled(); }, 5000)) << "the robot went";
  // The project goes after the upload action has seen the disconnect, and the robot is
  // unregistered last.
  delete project;
  robot->unregister();
}
