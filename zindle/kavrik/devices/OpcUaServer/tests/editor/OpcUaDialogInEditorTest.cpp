// The OPC UA server dialog as the editor makes it for a device of a project, with the real run-time
// device: every write the dialog makes (port, discovery URL, the two written by Start) is one undo
// step that undo and redo take back and bring again, compared with the saved project; Start runs
// the server on a free loopback port (the state "running", the server's messages in the log),
// Stop ends it and writes nothing.
#include <functional>
#include <string>

#include <QHostAddress>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextDocument>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "EditorTestSupport.h"

#include "canvo/project/Device.h"
#include "canvo/project/DialogWrapper.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "tyk/qt/log/View.h"

namespace {

using tyk::core::variant::Variant;

const int WaitMs = 5000;

/// A port nobody listens on at the moment, on 127.0.0.1.
int freePort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) {
    return 0;
  }
  return probe.serverPort();
}

class OpcUaDialogInEditorTest : public ::testing::Test {
protected:
  void SetUp() override {
    project.createPlainProject();
    const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(
        util::XmlString("TYK GmbH OPC UA Server"));
    ASSERT_TRUE(type);
    device = project.addDevice(type->getId());
    ASSERT_TRUE(device);
    // The server listens on the loopback interface only.
    device->deviceInstance()->writeConfigVariable("bindAddress", Variant(std::string("127.0.0.1")));
    project.undoStack()->clear();
  }
  void TearDown() override {
    if (device && device->deviceInstance()) {
      device->deviceInstance()->disconnect();
    }
  }

  /// The device's dialog as the editor makes it from the dialog library, shown.
  QWidget* open() {
    auto* const wrapper = qobject_cast<canvo::project::DialogWrapper*>(device->widget("dialog", true));
    EXPECT_TRUE(wrapper);
    if (!wrapper) {
      return nullptr;
    }
    wrapper->window()->show();
    return wrapper->deviceDialog();
  }

  /// Runs the edit and checks that it made `steps` undo steps, which undo takes back and redo
  /// brings again, compared with the saved project; `changes`: whether the project changes (a value
  /// written again does not).
  void expectUndoSteps(const std::function<void()>& edit, int steps, const char* what, bool changes = true) {
    const QByteArray before = project.saveToMem();
    const int count = project.undoStack()->count();
    edit();
    const QByteArray after = project.saveToMem();
    ASSERT_EQ(project.undoStack()->count(), count + steps) << what;
    EXPECT_EQ(before != after, changes) << what;
    for (int i = 0; i < steps; ++i) {
      project.undoStack()->undo();
    }
    EXPECT_EQ(project.saveToMem(), before) << what << ": undo";
    for (int i = 0; i < steps; ++i) {
      project.undoStack()->redo();
    }
    EXPECT_EQ(project.saveToMem(), after) << what << ": redo";
  }

  static QString logText(QWidget* dialog) {
    return dialog->findChild<tyk::qt::log::View*>("log")->document()->toPlainText();
  }

  bool running() const { return device->readStateVariable("running").toBool(); }

  canvo::project::Project project;
  canvo::project::DevicePtr device;
};

TEST_F(OpcUaDialogInEditorTest, PortAndUrlEditsAreUndoStepsAndOpeningWritesNothing) {
  QWidget* const dialog = open();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(project.undoStack()->count(), 0) << "opening writes nothing";
  QSpinBox* const port = dialog->findChild<QSpinBox*>("portSelector");
  QLineEdit* const url = dialog->findChild<QLineEdit*>("discoveryUrl");
  ASSERT_TRUE(port && url);
  EXPECT_EQ(port->value(), 4840);
  EXPECT_EQ(url->text(), "auto");

  expectUndoSteps([&] { QTest::keyClick(port, Qt::Key_Up); }, 1, "port up");
  EXPECT_EQ(device->readConfigVariable("portName").toInt(), 4841);
  url->end(false);
  expectUndoSteps([&] { QTest::keyClick(url, Qt::Key_Backspace); }, 1, "url shortened");
  EXPECT_EQ(device->readConfigVariable("discoveryUrl").toString(), "aut");
  // A character outside Latin-1 survives the saved project.
  expectUndoSteps(
      [&] {
        QTest::sendKeyEvent(QTest::Click, url, Qt::Key_unknown, QString(QChar(0x20AC)), Qt::NoModifier);
      },
      1, "url with a euro sign");
  EXPECT_EQ(device->readConfigVariable("discoveryUrl").toString(), "aut\xE2\x82\xAC");
  EXPECT_TRUE(project.saveToMem().contains("aut\xE2\x82\xAC"));
}

TEST_F(OpcUaDialogInEditorTest, StartRunsTheServerOnAFreePortWithTwoUndoStepsAndStopWritesNothing) {
  QWidget* const dialog = open();
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(device->deviceInstance()->connection()) << "the run-time side is loaded";
  QSpinBox* const port = dialog->findChild<QSpinBox*>("portSelector");
  QLineEdit* const url = dialog->findChild<QLineEdit*>("discoveryUrl");
  QPushButton* const button = dialog->findChild<QPushButton*>("connectButton");
  ASSERT_TRUE(port && url && button);
  EXPECT_EQ(button->text(), "Start");
  const int openPort = freePort();
  ASSERT_GT(openPort, 0);
  expectUndoSteps([&] { port->setValue(openPort); }, 1, "openPort port");

  // Start writes the shown port and URL again (one step each, the project unchanged), then starts.
  expectUndoSteps([&] { QTest::mouseClick(button, Qt::LeftButton); }, 2, "start", false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return running(); }, WaitMs)) << logText(dialog).toStdString();
  const QString listening = QStringLiteral("Listening on port %1").arg(openPort);
  ASSERT_TRUE(QTest::qWaitFor([&] { return logText(dialog).contains(listening); }, WaitMs))
      << "the messages are fetched: " << logText(dialog).toStdString();
  EXPECT_EQ(logText(dialog).count(listening), 1) << "each message shown once";
  ASSERT_TRUE(QTest::qWaitFor([&] { return button->text() == "Stop"; }, WaitMs));
  EXPECT_FALSE(port->isEnabled());
  EXPECT_FALSE(url->isEnabled());
  {
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(openPort));
    EXPECT_TRUE(client.waitForConnected(3000)) << "the server listens on the port shown";
  }

  const int count = project.undoStack()->count();
  const QByteArray before = project.saveToMem();
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !running(); }, WaitMs));
  EXPECT_EQ(project.undoStack()->count(), count) << "stop writes nothing";
  EXPECT_EQ(project.saveToMem(), before);
  ASSERT_TRUE(QTest::qWaitFor([&] { return button->text() == "Start"; }, WaitMs));
  EXPECT_TRUE(port->isEnabled());
  EXPECT_TRUE(url->isEnabled());
  QTcpSocket client;
  client.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(openPort));
  EXPECT_FALSE(client.waitForConnected(3000));
  EXPECT_EQ(client.error(), QAbstractSocket::ConnectionRefusedError);
}

// A port another program holds: Start fails, and the editor's messages (its Messages window) name
// the device, the port and the system's reason; the dialog stays ready for another start.
TEST_F(OpcUaDialogInEditorTest, APortInUseGivesTheDeviceThePortAndTheReasonInTheMessages) {
  QTcpServer holder;
  ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
  const int taken = holder.serverPort();
  QWidget* const dialog = open();
  ASSERT_TRUE(dialog);
  QSpinBox* const port = dialog->findChild<QSpinBox*>("portSelector");
  QPushButton* const button = dialog->findChild<QPushButton*>("connectButton");
  ASSERT_TRUE(port && button);
  port->setValue(taken);
  const editortest::LogCapture messages;
  QTest::mouseClick(button, Qt::LeftButton);
  const std::string expected = "Could not connect to device \"" +
                               device->deviceInstance()->instanceName().toStdString() +
                               "\": Cannot listen on 127.0.0.1 port " + std::to_string(taken) +
                               ": Address already in use";
  EXPECT_TRUE(QTest::qWaitFor([&] { return messages.contains(expected); }, WaitMs))
      << "messages: " << [&] {
           std::string all;
           for (const std::string& line : messages.lines()) {
             all += line + "\n";
           }
           return all;
         }();
  EXPECT_FALSE(running());
  EXPECT_EQ(button->text(), "Start");
}

} // namespace
