// The first lesson with a chart, done in the real main window on the X server of the Xvfb fixture
// as a new user does it: a new project with the robot on "sim", connected from the tool bar; the
// global variable `dist`; the chart Init → Step1 → `dist >= 1.5` → Step2, where Step1 drives the
// robot ahead and puts the front distance sensor's volts into `dist`, and Step2 runs a new
// subprogram made from its step's list that stops the robot. Started from the tool bar: the running
// diagram shows the sensor's value, the chart reaches Step2 near the pole ahead and the robot stops.
// Screenshots of the window at each stage go to the test artefacts.
#include <cmath>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "DiagramWindowFixture.h"
#include "canvo/Actions.h"
#include "canvo/gui/CreateVariableDialog.h"
#include "canvo/gui/RenameDialog.h"
#include "canvo/project/Device.h"
#include "canvo/project/GlobalVariable.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/project/SFCToolBar.h"
#include "canvo/project/SDFView.h"
#include "canvo/project/SFCView.h"
#include "canvo/project/View.h"
#include "canvo/sdf/schematic/ConnectorItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/schematic/ValueItem.h"
#include "canvo/sdf/schematic/View.h"
#include "canvo/sfc/model/Model.h"
#include "canvo/sfc/model/ModelItem.h"
#include "canvo/sfc/schematic/Model.h"
#include "canvo/sfc/schematic/SDFEditor.h"
#include "canvo/sfc/schematic/StepItem.h"
#include "canvo/sfc/schematic/TransitionItem.h"
#include "canvo/sfc/schematic/TransitionItemEditor.h"
#include "canvo/sfc/schematic/View.h"
#include "canvo/variablemanager/MainView.h"
#include "morlin/model/Project.h"
#include "tyk/qt/tests/WaitFor.h"
#include "vantel/MainWindow.h"
#include "vantel/toolbar/Bar.h"

namespace mainwindowtest {
namespace {

using canvo::project::Project;
using canvo::sdf::model::ActorItemPtr;
namespace chartmodel = canvo::sfc::model;

class LessonWindowTest : public DiagramWindowFixture {
protected:
  canvo::project::SFCView* chartTab() const {
    return qobject_cast<canvo::project::SFCView*>(window->programView()->widget(0));
  }
  canvo::sfc::schematic::View* chartView() const { return chartTab()->chartView(); }
  QPoint onChart(const chartmodel::ModelIndex& item, const QPointF& offset) const {
    return chartView()->mapFromScene(chartTab()->model()->item(item)->mapToScene(offset));
  }
  void clickChart(const chartmodel::ModelIndex& item, const QPointF& offset) {
    QTest::mouseClick(chartView()->viewport(), Qt::LeftButton, Qt::NoModifier, onChart(item, offset));
  }
  /// Clicks the tab of the program view that bears the text.
  void clickTab(const QString& text) {
    QTabBar* const bar = window->programView()->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
      if (bar->tabText(i) == text) {
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
        ASSERT_WAIT_TRUE(window->programView()->currentIndex() == i);
        return;
      }
    }
    ADD_FAILURE() << "no tab " << text.toStdString();
  }
  /// The chart item of the step of that name, or of the transition right after it.
  chartmodel::ModelIndex step(const QString& name) const {
    for (const auto& item : project->sfcModel()->items()) {
      if (item->isStep() &&
          project->sfcModel()->data(item->index(), chartmodel::NameRole).toString() == name) {
        return item->index();
      }
    }
    return chartmodel::ModelIndex::null;
  }
  chartmodel::ModelIndex transitionAfter(const chartmodel::ModelIndex& of) const {
    const QVariantList children = project->sfcModel()->data(of, chartmodel::ChildrenRole).toList();
    return children.isEmpty() ? chartmodel::ModelIndex::null
                              : chartmodel::ModelIndex::fromUnsignedInt(children.first().toUInt());
  }
  bool isActive(const chartmodel::ModelIndex& item) const {
    return project->sfcModel()->data(item, chartmodel::ActiveRole).toBool();
  }

  /// The step's list shown over the chart, null while none is.
  QComboBox* shownList() const {
    for (QComboBox* box : chartView()->findChildren<QComboBox*>()) {
      if (box->isVisible()) {
        return box;
      }
    }
    return nullptr;
  }
  static QWidget* shownWindow(const QString& title) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible() && top->windowTitle() == title) {
        return top;
      }
    }
    return nullptr;
  }

  /// Types the text into the next dialog's name field and presses its Ok button.
  void answerNextDialog(const QString& name, const QString& type = QString()) {
    answerDialog = [this, name, type](QWidget* dialog) {
      auto* const line = dialog->findChild<QLineEdit*>();
      auto* const buttons = dialog->findChild<QDialogButtonBox*>();
      if (!line || !buttons || !QTest::qWaitForWindowExposed(dialog, 1000)) {
        return false;
      }
      shownDialogs << dialog->windowTitle();
      line->selectAll();
      QTest::keyClick(line, Qt::Key_Backspace);
      QTest::keyClicks(line, name);
      if (!type.isEmpty()) {
        dialog->findChild<QComboBox*>()->setCurrentText(type);
      }
      answerDialog = nullptr;
      QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
      return true;
    };
  }

  /// Connector values on the running diagram (View, Show Connector Values): on by themselves in a
  /// new profile, on every diagram.
  void showConnectorValues() {
    QAction& values = canvo::Actions::singleton()->showDataAction;
    ASSERT_TRUE(values.isEnabled());
    EXPECT_TRUE(values.isChecked()) << "a new profile shows the connector values";
    ASSERT_TRUE(scene->showData());
  }
  /// The text the current diagram shows beside the block's port while it runs: its value box, empty
  /// while the port shows none.
  QString readConnectorValue(const ActorItemPtr& block, const char* port, bool output) const {
    const auto index = output ? block->getOutConnector(port) : block->getInConnector(port);
    auto* const connector = dynamic_cast<canvo::sdf::schematic::ConnectorItem*>(scene->item(index));
    canvo::sdf::schematic::ValueItem* const box = connector ? connector->valueItem() : nullptr;
    return box && box->isVisible() ? box->text() : QString();
  }
  /// The number the port's value box shows, NaN while it shows none.
  float readNumber(const ActorItemPtr& block, const char* port, bool output) const {
    bool ok = false;
    const float value = readConnectorValue(block, port, output).toFloat(&ok);
    return ok ? value : std::nanf("");
  }
  /// The text of the variable's row in the column of the variable table beside the chart.
  QString variableTableCell(const QString& variable, const QString& column) const {
    const QTableView* const table = chartTab()->variableManager()->view();
    const QAbstractItemModel* const rows = table->model();
    for (int c = 0; c < rows->columnCount(); ++c) {
      if (rows->headerData(c, Qt::Horizontal).toString() != column) {
        continue;
      }
      for (int r = 0; r < rows->rowCount(); ++r) {
        if (rows->index(r, 0).data().toString() == variable) {
          return rows->index(r, c).data().toString();
        }
      }
    }
    return QStringLiteral("(no cell)");
  }
  float currentValue(const QString& variable) const {
    return project->getGlobalVariable(variable)->valueString().toFloat();
  }

  QStringList shownDialogs;
};

TEST_F(LessonWindowTest, AChartStepsIntoANewSubprogramThatStopsTheRobot) {
  // A new profile: no choice of the connector values stored yet.
  QSettings().remove(QStringLiteral("Models/SDF/ShowConnectorValues"));
  showNewProjectWindow();
  canvo::project::SFCView* const chart = chartTab();
  ASSERT_TRUE(chart);

  // The chart: the global variable dist, then the condition after Step1 and a step after it.
  clickTab(QStringLiteral("Main program"));
  answerNextDialog(QStringLiteral("dist"), QStringLiteral("float"));
  QTest::mouseClick(chart->variableManager()->addButton(), Qt::LeftButton);
  ASSERT_TRUE(project->getGlobalVariable(QStringLiteral("dist"))) << shownDialogs.join(", ").toStdString();
  const chartmodel::ModelIndex step1 = step(QStringLiteral("Step1"));
  ASSERT_NE(chartmodel::ModelIndex::null, step1);
  const chartmodel::ModelIndex condition = transitionAfter(step1);
  ASSERT_NE(chartmodel::ModelIndex::null, condition);
  auto* const transition =
      dynamic_cast<canvo::sfc::schematic::TransitionItem*>(chart->model()->item(condition));
  ASSERT_TRUE(transition);
  clickChart(condition, QPointF(40, 20));
  ASSERT_WAIT_TRUE(transition->editor()->isEditing());
  QTest::keyClick(chartView()->viewport(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(chartView()->viewport(), QStringLiteral("dist >= 1.5"));
  QTest::keyClick(chartView()->viewport(), Qt::Key_Return);
  ASSERT_EQ(QStringLiteral("dist >= 1.5"),
            project->sfcModel()->data(condition, chartmodel::ConditionRole).toString());
  EXPECT_TRUE(project->sfcModel()->data(condition, chartmodel::ConditionValidRole).toBool());
  clickChart(condition, QPointF(40, 20));
  ASSERT_EQ(1, chart->model()->selection().size()) << "the transition is selected";
  QAction* const after = chart->insertActions().at(1);
  auto* const insert = qobject_cast<QToolButton*>(chart->toolBar()->widgetForAction(after));
  ASSERT_TRUE(insert && insert->isEnabled()) << after->text().toStdString();
  QTest::mouseClick(insert, Qt::LeftButton);
  const chartmodel::ModelIndex step2 = step(QStringLiteral("Step2"));
  ASSERT_NE(chartmodel::ModelIndex::null, step2) << "a step after the transition";
  EXPECT_EQ(QStringLiteral("false"),
            project->sfcModel()->data(transitionAfter(step2), chartmodel::ConditionRole).toString())
      << "Step2 goes on until the run is stopped";

  // Step2's subprogram, made from its list.
  clickChart(step2, QPointF(8, 26));
  ASSERT_WAIT_TRUE(shownList());
  QComboBox* const list = shownList();
  QTest::mouseClick(list, Qt::LeftButton);
  ASSERT_WAIT_TRUE(list->view()->isVisible());
  const QModelIndex last = list->model()->index(list->count() - 1, 0);
  ASSERT_EQ(canvo::sfc::schematic::SDFEditor::newSubprogramEntry(), last.data().toString());
  keep(QStringLiteral("lesson_step2_list"));
  answerNextDialog(QStringLiteral("Stop"));
  const int commands = project->undoStack()->count();
  // Chosen with the keys: a release right after the list opened is no choice.
  QTest::keyClick(list->view(), Qt::Key_End);
  QTest::keyClick(list->view(), Qt::Key_Return);
  ASSERT_WAIT_TRUE(subprogram(QStringLiteral("Stop")));
  EXPECT_EQ(QStringList{QStringLiteral("Add variable")} << QStringLiteral("New Subprogram"), shownDialogs);
  EXPECT_EQ(QStringLiteral("Stop"), project->sfcModel()->data(step2, chartmodel::SubprogramRole).toString());
  EXPECT_EQ(commands + 1, project->undoStack()->count()) << "one command";
  ASSERT_WAIT_EQ(window->programView()->currentWidget(),
                 static_cast<QWidget*>(window->programView()->sdfView(subprogram(QStringLiteral("Stop")))));

  // Step2's diagram: 0 into the Drive System.
  showDiagram(subprogram(QStringLiteral("Stop")));
  const ActorItemPtr zero = drop("TYK GmbH Constant", "Constant", generic(), QPointF(0, 0));
  const ActorItemPtr halt =
      drop("TYK GmbH Rovalo Drive System", "Drive System", robot->deviceInstance().get(), QPointF(220, 0));
  ASSERT_TRUE(zero && halt);
  view->centerOn(QPointF(120, 40));
  typeInto(zero, QStringLiteral("0"));
  join(zero, "out", halt, "vx_set");
  keep(QStringLiteral("lesson_stop_diagram"));

  // Step1's diagram: 500 mm/s ahead, the front sensor (sensor 0) into dist.
  clickTab(QStringLiteral("Step1"));
  showDiagram(subprogram(QStringLiteral("Step1")));
  const ActorItemPtr speed = drop("TYK GmbH Constant", "Constant", generic(), QPointF(0, 0));
  const ActorItemPtr drive =
      drop("TYK GmbH Rovalo Drive System", "Drive System", robot->deviceInstance().get(), QPointF(220, 0));
  const ActorItemPtr sensor = drop("TYK GmbH Rovalo Distance Sensor", "Distance Sensor",
                                   robot->deviceInstance().get(), QPointF(0, 170));
  const ActorItemPtr writer = drop("TYK GmbH Global Variable Writer Float", "dist writer",
                                   project->morlinProject()->variableDevice().get(), QPointF(220, 170));
  ASSERT_TRUE(speed && drive && sensor && writer);
  view->centerOn(QPointF(120, 110));
  typeInto(speed, QStringLiteral("500"));
  join(speed, "out", drive, "vx_set");
  join(sensor, "value", writer, "new_value");
  keep(QStringLiteral("lesson_step1_diagram"));
  clickTab(QStringLiteral("Main program"));
  keep(QStringLiteral("lesson_chart"));

  // Connected from the tool bar, started from it; the running Step1 shows the sensor's volts.
  connectRobot();
  clickTab(QStringLiteral("Step1"));
  showConnectorValues();
  press(project->startAllAction());
  ASSERT_WAIT_TRUE(isActive(step1));
  // A sensor gives some volts even with nothing near.
  ASSERT_WAIT_TRUE(readNumber(sensor, "value", true) > 0.1f)
      << "the sensor's port shows \"" << readConnectorValue(sensor, "value", true).toStdString() << "\"";
  const float volts = readNumber(sensor, "value", true);
  EXPECT_LT(volts, 1.5f) << "nothing near at the start";
  ASSERT_WAIT_TRUE(portValue(drive, "vx") > 100.0f) << "the robot drives ahead: " << portValue(drive, "vx");
  keep(QStringLiteral("lesson_step1_running"));

  // The pole ahead comes near: the chart steps into Step2, which stops the robot.
  ASSERT_WAIT_TRUE_FOR(isActive(step2), 20000) << "dist = " << currentValue(QStringLiteral("dist"));
  EXPECT_FALSE(isActive(step1));
  EXPECT_GE(currentValue(QStringLiteral("dist")), 1.5f);
  clickTab(QStringLiteral("Stop"));
  showDiagram(subprogram(QStringLiteral("Stop")));
  showConnectorValues();
  ASSERT_WAIT_TRUE_FOR(std::fabs(portValue(halt, "vx")) < 1.0f, 10000)
      << "the robot stops: vx = " << portValue(halt, "vx");
  ASSERT_WAIT_TRUE(std::fabs(readNumber(halt, "vx", true)) < 1.0f)
      << "the Drive System shows vx \"" << readConnectorValue(halt, "vx", true).toStdString() << "\"";
  EXPECT_EQ(QStringLiteral("0"), readConnectorValue(halt, "vx_set", false));
  keep(QStringLiteral("lesson_stop_running"));
  clickTab(QStringLiteral("Main program"));
  keep(QStringLiteral("lesson_step2_reached"));

  // The World window of the tool bar shows where the robot stopped.
  QToolButton* world = nullptr;
  for (QToolButton* button : window->toolBar()->findChildren<QToolButton*>()) {
    world = button->text() == QStringLiteral("World") ? button : world;
  }
  ASSERT_TRUE(world);
  QTest::mouseClick(world, Qt::LeftButton);
  ASSERT_WAIT_TRUE(shownWindow(QStringLiteral("Robot world")));
  QWidget* const worldWindow = shownWindow(QStringLiteral("Robot world"));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(worldWindow));
  QApplication::processEvents();
  QDir().mkpath(QStringLiteral(VANTEL2_TEST_ARTEFACTS));
  EXPECT_TRUE(worldWindow->grab().save(QStringLiteral(VANTEL2_TEST_ARTEFACTS "/lesson_world_stopped.png")));
  worldWindow->close();

  // Stopped from the tool bar; the table keeps the stored value that a save writes, and beside it
  // what the run left in the variable.
  press(project->terminateAction());
  ASSERT_WAIT_TRUE(project->getMode() == Project::EditMode);
  EXPECT_EQ(QStringLiteral("0"), variableTableCell(QStringLiteral("dist"), QStringLiteral("Value")));
  ASSERT_WAIT_TRUE(variableTableCell(QStringLiteral("dist"), QStringLiteral("Last run")).toFloat() >= 1.5f);
  keep(QStringLiteral("lesson_after_run"));
}

} // namespace
} // namespace mainwindowtest
