// The robot's address typed into the editor's tool bar as a person does: an address at which no
// robot is known gives the robot library's reason in the robot dialog's log, where the device's
// errors go, and the connect button takes clicks again.
#include <fstream>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceTypeRegistry.h"

namespace {

const char* const Reason = "No robot is known at the address \"myrobot\"";

class RobotConnectInEditorTest : public ::testing::Test {
protected:
  void SetUp() override {
    project.createPlainProject();
    const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(
        util::XmlString("TYK GmbH Rovalo"));
    ASSERT_TRUE(type);
    robot = project.addDevice(type->getId());
    ASSERT_TRUE(robot);
    toolbar = robot->widget("toolbar", true);
    ASSERT_TRUE(toolbar);
    toolbar->show();
    address = toolbar->findChild<QComboBox*>();
    button = toolbar->findChild<QToolButton*>("TYK GmbH Rovalo ConnectButton");
    ASSERT_TRUE(address && address->lineEdit() && button);
  }

  void TearDown() override {
    robot->deviceInstance()->disconnect();
    delete toolbar;
  }

  /// The robot dialog's log as the person reads it; the dialog is opened on the first call.
  QString log() {
    QWidget* const dialog = robot->widget("dialog", true);
    if (!dialog) {
      return QStringLiteral("(no dialog)");
    }
    dialog->show();
    // The log of the tab "Base" (the other tabs have logs of their own); the dialog's classes live
    // in the library the editor opened, so the tab is found by its class name.
    for (QWidget* const tab : dialog->findChildren<QWidget*>()) {
      if (tab->inherits("rovalogui::BaseDialog")) {
        auto* const view = tab->findChild<QTextEdit*>("log");
        return view ? view->toPlainText() : QStringLiteral("(no log)");
      }
    }
    return QStringLiteral("(no tab Base)");
  }

  void typeAndConnect(const QString& text = QStringLiteral("myrobot")) {
    address->lineEdit()->selectAll();
    QTest::keyClicks(address->lineEdit(), text);
    QTest::mouseClick(button, Qt::LeftButton);
  }

  canvo::project::Project project;
  canvo::project::DevicePtr robot;
  QWidget* toolbar = nullptr;
  QComboBox* address = nullptr;
  QToolButton* button = nullptr;
};

TEST_F(RobotConnectInEditorTest, AnUnknownAddressIsExplainedInTheOpenDialogsLogAndTheButtonTakesClicksAgain) {
  ASSERT_FALSE(log().contains(Reason));
  typeAndConnect();
  EXPECT_TRUE(QTest::qWaitFor([&] { return log().count(Reason) == 1; }, 10000)) << log().toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !button->signalsBlocked(); }, 10000));
  // The tool tip says why, below the state.
  EXPECT_EQ(QStringLiteral("Not connected.\n") + Reason, button->toolTip());
  EXPECT_FALSE(robot->deviceInstance()->isConnected());
  // The button takes the next click: the second attempt's text shows (the log marks a repeated
  // line with one more dot).
  const QString before = log();
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return log() != before; }, 10000)) << log().toStdString();
  EXPECT_TRUE(log().contains(Reason));
}

TEST_F(RobotConnectInEditorTest, TheDialogOpenedAfterTheAttemptStillShowsTheReason) {
  typeAndConnect();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !button->signalsBlocked(); }, 10000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return log().contains(Reason); }, 10000)) << log().toStdString();
}

// A world file beside the saved project, named by a relative path in the address: the robot drives
// in it; one that breaks the room's sense is refused with its line and reason in the dialog's log.
TEST_F(RobotConnectInEditorTest, AWorldBesideTheProjectIsFoundAndABadOneIsExplainedInTheLog) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ASSERT_TRUE(project.saveAs(QFileInfo(folder.filePath("lesson.vtp2"))));
  std::ofstream(folder.filePath("hall.world.xml").toStdString())
      << "<?xml version=\"1.0\"?>\n<world>\n  <room width=\"2\" height=\"2\"/>\n  <start x=\"1\" "
         "y=\"1\"/>\n</world>\n";
  std::ofstream(folder.filePath("bad.world.xml").toStdString())
      << "<?xml version=\"1.0\"?>\n<world>\n  <room width=\"2\" height=\"2\"/>\n  <start x=\"1\" y=\"1\"/>\n"
         "  <box x=\"0.9\" y=\"0.9\" width=\"0.2\" height=\"0.2\"/>\n</world>\n";
  typeAndConnect(QStringLiteral("sim:world=hall.world.xml"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return robot->deviceInstance()->isConnected(); }, 10000))
      << log().toStdString();
  robot->deviceInstance()->disconnect();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return !robot->deviceInstance()->isConnected() && !button->signalsBlocked(); }, 10000));
  const QString reason = "World file \"" + folder.filePath("bad.world.xml") +
                         "\", line 4: the start pose (1, 1) lies inside the box on line 5";
  typeAndConnect(QStringLiteral("sim:world=bad.world.xml"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return log().contains(reason); }, 10000)) << log().toStdString();
  EXPECT_FALSE(robot->deviceInstance()->isConnected());
}

} // namespace
