// A first diagram built in the real main window on the X server of the Xvfb fixture, as a new user
// builds it: a Constant dropped onto the diagram, 300 typed into its body and joined to the Drive
// System's vx, the robot connected to the simulated robot through the tool bar and the run
// started: the Odometry block's x grows, and in a new profile the values stand beside the ports,
// clear of each other and of the blocks. A Constant Pose refuses "1,2,x", and a camera image
// dragged onto the Drive System's float input says why it is refused. Both run with English chosen
// and with German, whose screenshots (lesson_de_first_diagram_*) hold no English text and no text
// cut off. Screenshots of the window go to the test artefacts.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QScreen>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>

#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>

#include "ExampleLayout.h"
#include "DiagramWindowFixture.h"
#include "LanguageWalk.h"
#include "ProjectBuilder.h"
#include "canvo/Actions.h"
#include "canvo/project/Device.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/schematic/ConnectorItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/schematic/NetItem.h"
#include "canvo/sdf/schematic/ValueItem.h"
#include "canvo/sdf/schematic/View.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/thread/XTime.h"
#include "tyk/navigation/Pose.h"
#include "tyk/qt/tests/WaitFor.h"
#include "tyk/qt/translation/NumberFormat.h"
#include "vantel/MainWindow.h"
#include "vantel/toolbar/Bar.h"

namespace mainwindowtest {
namespace {

using canvo::project::Project;
using canvo::sdf::model::ActorItemPtr;
using canvo::sdf::model::ModelIndex;
namespace schematic = canvo::sdf::schematic;

class FirstDiagramWindowTest : public LanguageWalk {};

TEST_P(FirstDiagramWindowTest, AConstantTypedIntoItsBlockDrivesTheRobotForward) {
  // A new profile: no choice of the connector values stored yet.
  QSettings().remove(QStringLiteral("Models/SDF/ShowConnectorValues"));
  openDriveProject();
  const ActorItemPtr constant = drop("TYK GmbH Constant", "Constant", generic(), QPointF(0, 0));
  ASSERT_TRUE(constant);
  const ActorItemPtr drive =
      drop("TYK GmbH Rovalo Drive System", "Drive System", robot->deviceInstance().get(), QPointF(200, 0));
  const ActorItemPtr odometry =
      drop("TYK GmbH Rovalo Odometry", "Odometry", robot->deviceInstance().get(), QPointF(200, 150));
  ASSERT_TRUE(drive && odometry);
  view->centerOn(QPointF(100, 60));
  ASSERT_TRUE(field(constant)) << "the Constant shows its value field";

  typeInto(constant, QStringLiteral("300"));
  EXPECT_FLOAT_EQ(300.0f, constant->getActor()->readInput("value").toFloat());
  join(constant, "out", drive, "vx_set");
  look(QStringLiteral("first_diagram_built"));

  // View, Show Connector Values is on: the run's values will stand beside the ports.
  QAction& values = canvo::Actions::singleton()->showDataAction;
  EXPECT_TRUE(values.isChecked()) << "a new profile shows the values";
  connectRobot();
  project->startAllAction()->trigger();
  ASSERT_WAIT_TRUE(project->getExecutionState() == morlin::sim::ExecutionState::RUNNING);
  const ModelIndex x = odometry->getOutConnector("x");
  const auto xNow = [&] {
    return editor->data(x, canvo::sdf::model::ValueRole).value<tyk::core::variant::Variant>().toFloat();
  };
  ASSERT_WAIT_TRUE(xNow() > 30.0f) << "the robot drives forward: x = " << xNow();
  const float first = xNow();
  ASSERT_WAIT_TRUE(xNow() > first + 30.0f) << "and on: x = " << xNow();
  // The Odometry's x reads the running value, and no value box covers another or a block.
  auto* const xLabel = dynamic_cast<schematic::ConnectorItem*>(scene->item(x))->valueItem();
  ASSERT_TRUE(xLabel);
  EXPECT_TRUE(xLabel->isVisible());
  // Read as the chosen language shows it (German 1558,6).
  ASSERT_WAIT_TRUE(tyk::qt::translation::NumberFormat::toDouble(xLabel->text()) > first)
      << xLabel->text().toStdString();
  QList<QGraphicsItem*> boxes;
  QList<QRectF> bodies;
  for (QGraphicsItem* const item : scene->items()) {
    if (dynamic_cast<schematic::ValueItem*>(item) && item->isVisible()) {
      boxes << item;
    } else if (auto* const block = dynamic_cast<schematic::ActorItem*>(item)) {
      bodies << block->mapRectToScene(block->clientRect());
    }
  }
  EXPECT_GT(boxes.size(), 6);
  for (int i = 0; i < boxes.size(); ++i) {
    const QRectF box = boxes[i]->sceneBoundingRect();
    for (const QRectF& body : bodies) {
      EXPECT_FALSE(box.intersects(body)) << "a value over a block";
    }
    for (int j = 0; j < i; ++j) {
      EXPECT_FALSE(box.intersects(boxes[j]->sceneBoundingRect())) << "two values over each other";
    }
  }
  look(QStringLiteral("first_diagram_running"));

  // A value typed while the program runs reaches the running Drive System and stays the block's.
  typeInto(constant, QStringLiteral("150"));
  const ModelIndex vx = drive->getInConnector("vx_set");
  ASSERT_WAIT_EQ(
      150.0f, editor->data(vx, canvo::sdf::model::ValueRole).value<tyk::core::variant::Variant>().toFloat());
  project->terminateAction()->trigger();
  ASSERT_WAIT_TRUE(project->getMode() == Project::EditMode);
  EXPECT_FLOAT_EQ(150.0f, constant->getActor()->readInput("value").toFloat()) << "kept for the next run";
  EXPECT_EQ(QStringLiteral("150"), field(constant)->text());
}

TEST_P(FirstDiagramWindowTest, ARefusedEntryAndARefusedNetSayWhy) {
  openDriveProject();
  const ActorItemPtr pose = drop("TYK GmbH Constant Pose", "Constant Pose", generic(), QPointF(0, 0));
  const ActorItemPtr camera =
      drop("TYK GmbH Rovalo Camera", "Camera", robot->deviceInstance().get(), QPointF(0, 150));
  const ActorItemPtr drive =
      drop("TYK GmbH Rovalo Drive System", "Drive System", robot->deviceInstance().get(), QPointF(250, 150));
  ASSERT_TRUE(pose && camera && drive);
  view->centerOn(QPointF(120, 80));

  typeInto(pose, QStringLiteral("100 200"));
  EXPECT_FLOAT_EQ(200.0f, pose->getActor()->readInput("value").get<tyk::navigation::Pose>().y());
  typeInto(pose, QStringLiteral("1,2,x"));
  QLineEdit* const edit = field(pose);
  EXPECT_FALSE(edit->hasAcceptableInput());
  // The Constant Pose's own text, in the language chosen, a paragraph that wraps.
  const QString hint = QTextDocumentFragment::fromHtml(edit->toolTip()).toPlainText();
  EXPECT_TRUE(hint.startsWith(german() ? QStringLiteral("Geben Sie zwei oder drei")
                                       : QStringLiteral("Type two or three numbers")))
      << edit->toolTip().toStdString();
  EXPECT_TRUE(edit->toolTip().startsWith(QStringLiteral("<p>"))) << edit->toolTip().toStdString();
  // Shown, it stays within the screen and narrower than the window.
  for (const QWidget* const shown : QApplication::topLevelWidgets()) {
    if (shown->isVisible() && shown->inherits("QTipLabel")) {
      EXPECT_TRUE(window->screen()->geometry().contains(shown->frameGeometry()))
          << QToolTip::text().toStdString();
      EXPECT_LT(shown->width(), window->width()) << QToolTip::text().toStdString();
    }
  }
  EXPECT_FLOAT_EQ(200.0f, pose->getActor()->readInput("value").get<tyk::navigation::Pose>().y())
      << "the refused text stored nothing";
  look(QStringLiteral("first_diagram_pose_refused"));

  // Pressed on the camera's image and dragged onto the Drive System's vx.
  const QPointF from = portOf(camera, "image", true);
  const QPointF to = portOf(drive, "vx_set", false);
  moveTo(from);
  QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(from));
  ASSERT_TRUE(scene->netItem()->started());
  moveTo((from + to) / 2, Qt::LeftButton);
  moveTo(to, Qt::LeftButton);
  const QString reason =
      translated("canvo::sdf::model::actions::AddNet", "An %1 output cannot feed a %2 input.")
          .arg("image", "float");
  if (german()) {
    EXPECT_FALSE(reason.contains(QStringLiteral("cannot"))) << "no German for the refusal";
  }
  ASSERT_WAIT_EQ(reason, QToolTip::text());
  EXPECT_EQ(reason, window->statusBar()->currentMessage());
  look(QStringLiteral("first_diagram_net_refused"));
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(to));
  EXPECT_EQ(0, editor->data(drive->getInConnector("vx_set"), canvo::sdf::model::LineCountRole).toInt());
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstDiagramWindowTest, ::testing::Values("en", "de"), languageName);

} // namespace
} // namespace mainwindowtest
