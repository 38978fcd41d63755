// The robot's camera in an editor run: the main window with a project whose diagram holds the
// robot's Camera block, the robot connected to the simulated robot ("sim", real time) through the
// tool bar, the run started: the dialog's Base tab shows the measured frame rate, and a resolution
// chosen there by keyboard reaches the next frames the robot device reads.
#include <string>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>

#include "ExampleLayout.h"
#include "MainWindowFixture.h"
#include "ProjectBuilder.h"
#include "canvo/project/Device.h"
#include "canvo/project/Execution.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Variable.h"
#include "tessil/thread/XTime.h"
#include "tyk/core/image/Image.h"
#include "tyk/qt/tests/WaitFor.h"
#include "vantel/MainWindow.h"
#include "vantel/toolbar/Bar.h"

namespace mainwindowtest {
namespace {

using canvo::project::Project;
using tyk::core::variant::Variant;

class RobotCameraRunTest : public MainWindowFixture {
protected:
  void TearDown() override {
    if (project && project->getMode() != Project::EditMode) {
      project->terminateAction()->trigger();
      EXPECT_TRUE(QTest::qWaitFor([this] { return project->getMode() == Project::EditMode; }, 5000));
    }
    delete dialog;
    MainWindowFixture::TearDown();
  }
  /// A saved project with the robot and one subprogram of its Camera block, run by a chart step
  /// that never ends.
  QString writeCameraProject() {
    examples::ProjectBuilder builder;
    const auto robot = builder.device("TYK GmbH Rovalo", "Robot");
    const auto diagram = builder.diagram("Watch");
    builder.unit(diagram, robot, "TYK GmbH Rovalo Camera", "camera");
    builder.step("Watch", diagram, util::XTime(0.01));
    // The step stays active until the run is stopped.
    builder.transition("false");
    const QString file = path(QStringLiteral("camera.vtpx"));
    examples::writeEditorExample(builder.project(), boost::filesystem::path(file.toStdString()));
    return file;
  }
  /// The robot device's input in the run.
  Variant input(const char* name) const {
    const auto session = project->execution() ? project->execution()->getExecSession() : nullptr;
    const auto device = session ? session->getDeviceExecutionSession(robot->deviceInstance().get()) : nullptr;
    return device ? device->readInput(name) : Variant();
  }
  /// The size of the robot device's last camera frame in the run, "width x height".
  std::string frame() const {
    const Variant image = input("cameraImage0");
    return std::to_string(image.toImage().info().width) + " x " +
           std::to_string(image.toImage().info().height);
  }
  int hertz() const { return rate->text().section(' ', 0, 0).toInt(); }

  Project* project = nullptr;
  canvo::project::Device* robot = nullptr;
  QWidget* dialog = nullptr;
  QLabel* rate = nullptr;
};

TEST_F(RobotCameraRunTest, TheBaseTabShowsTheFrameRateAndAChosenResolutionReachesTheNextFrames) {
  const QString file = writeCameraProject();
  makeWindow();
  window->resize(1100, 700);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  window->open(file);
  project = canvo::project::Manager::singleton()->activeProject();
  ASSERT_TRUE(project);
  vantel::toolbar::Bar* const bar = window->toolBar();
  robot = bar->currentRovaloDevice();
  ASSERT_TRUE(robot);
  QComboBox* const field = robotControl().field;
  QToolButton* const button = robotControl().button;
  ASSERT_TRUE(field && button);
  field->lineEdit()->selectAll();
  QTest::keyClicks(field, QStringLiteral("sim"));
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_WAIT_EQ(button->toolTip(), QStringLiteral("Connected to sim.\nA click disconnects."));

  dialog = robot->widget("dialog", true);
  ASSERT_TRUE(dialog);
  dialog->resize(420, 360);
  dialog->show();
  rate = dialog->findChild<QLabel*>(QStringLiteral("frequencyValue"));
  auto* const selector = dialog->findChild<QComboBox*>(QStringLiteral("resolutionSelector"));
  ASSERT_TRUE(rate && selector);
  EXPECT_EQ(rate->text(), "0 Hz");

  project->startAllAction()->trigger();
  ASSERT_WAIT_TRUE(project->getExecutionState() == morlin::sim::ExecutionState::RUNNING);
  ASSERT_WAIT_TRUE(hertz() >= 20 && hertz() <= 40) << rate->text().toStdString();
  EXPECT_TRUE(rate->text().endsWith(" Hz"));
  EXPECT_EQ(frame(), "320 x 240");

  selector->setFocus();
  QTest::keyClick(selector, Qt::Key_Down);
  ASSERT_EQ(selector->currentText(), "640x480");
  ASSERT_WAIT_EQ(frame(), "640 x 480");
}

} // namespace
} // namespace mainwindowtest
