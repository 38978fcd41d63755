// A block's setting set through its dialog in the real main window, as a user does it: a Distance
// Sensor dropped into Step1's diagram, a double click on it opens its dialog with the table of its
// outputs and internal state, and `address` typed there makes it read the left sensor (2) instead
// of the front one. The change is one step of Undo, is saved with the project and is read by a run
// after the project is opened again: in the corridor world the left wall is near and the corridor
// ahead is long, so the two sensors read apart. Screenshots of the dialog and of the run go to the
// test artefacts.
#include <map>
#include <string>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "DiagramWindowFixture.h"
#include "canvo/Actions.h"
#include "canvo/project/Device.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/project/SDFView.h"
#include "canvo/project/View.h"
#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/schematic/View.h"
#include "canvo/sdf/unitdialog/StateWidget.h"
#include "canvo/sdf/unitdialog/StateWidgetTable.h"
#include "canvo/sdf/unitdialog/UnitDialog.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "plugin/gui/widgets/ValueEdit.h"
#include "tessil/XmlString.h"
#include "tyk/core/variant/Variant.h"
#include "tyk/qt/tests/WaitFor.h"
#include "vantel/MainWindow.h"
#include "vantel/toolbar/Bar.h"

namespace mainwindowtest {
namespace {

using canvo::project::Project;
using canvo::sdf::model::ActorItemPtr;
using canvo::sdf::model::ModelIndex;
using canvo::sdf::model::ModelIndexList;
using canvo::sdf::unitdialog::UnitDialog;
namespace model = canvo::sdf::model;

const char* const SensorType = "TYK GmbH Rovalo Distance Sensor";

class BlockSettingsWindowTest : public DiagramWindowFixture {
protected:
  /// The block's internal state variable of that name.
  ModelIndex stateOf(const ActorItemPtr& block, const QString& name) const {
    for (const ModelIndex& index :
         editor->data(block->index(), model::StateVariablesRole).value<ModelIndexList>()) {
      if (editor->data(index, model::NameRole).toString() == name) {
        return index;
      }
    }
    return ModelIndex::null;
  }
  /// The text the diagram shows above the block (its device and setting).
  QString labelOf(const ActorItemPtr& block) const {
    auto* const shown = dynamic_cast<canvo::sdf::schematic::ActorItem*>(scene->item(block->index()));
    return shown && shown->deviceNameItem() ? shown->deviceNameItem()->toPlainText()
                                            : QStringLiteral("(none)");
  }
  QString stateValue(const ActorItemPtr& block, const QString& name) const {
    return QString::fromStdString(
        editor->data(stateOf(block, name), model::ValueRole).value<tyk::core::variant::Variant>().toString());
  }
  /// The Distance Sensors of the current diagram, in the order of their places from left to right.
  std::vector<ActorItemPtr> sensors() const {
    const auto id = morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString(SensorType));
    std::vector<ActorItemPtr> found;
    for (const ModelIndex& index :
         editor->data(ModelIndex::null, model::AllItemsRole).value<ModelIndexList>()) {
      auto block = boost::dynamic_pointer_cast<model::ActorItem>(editor->item(index));
      if (block && block->getActor()->getTypeId() == id) {
        found.push_back(block);
      }
    }
    std::sort(found.begin(), found.end(),
              [this](const ActorItemPtr& a, const ActorItemPtr& b) { return bodyOf(a).x() < bodyOf(b).x(); });
    return found;
  }
  /// The block's dialog in its tab, null while it has none open.
  UnitDialog* dialogOf(const ActorItemPtr& block) const {
    const QString name = editor->data(block->index(), model::DialogObjectNameRole).toString();
    canvo::project::SDFView* const tab = window->programView()->sdfView(editor);
    return name.isEmpty() || !tab ? nullptr : tab->findChild<UnitDialog*>(name);
  }
  /// The dialog's internal state tab shown with a click on it, and on it the row of that caption.
  void showStateRow(UnitDialog* dialog, const QString& caption,
                    canvo::sdf::unitdialog::StateWidgetTable*& table, int& row) {
    canvo::sdf::unitdialog::StateWidget* const tables = dialog->stateWidget();
    ASSERT_TRUE(tables);
    QTabBar* const tabBar = tables->tabBar();
    const int stateTab = tables->stateVariablesTab();
    ASSERT_GE(stateTab, 0);
    QTest::mouseClick(tabBar, Qt::LeftButton, Qt::NoModifier, tabBar->tabRect(stateTab).center());
    ASSERT_WAIT_EQ(tables->currentIndex(), stateTab);
    table = tables->table(stateTab);
    ASSERT_TRUE(table);
    row = -1;
    for (int r = 0; r < table->rowCount(); ++r) {
      row = table->verticalHeaderItem(r)->text() == caption ? r : row;
    }
    ASSERT_GE(row, 0) << "no row \"" << caption.toStdString() << "\"";
  }
  /// The text typed into the row's value as a user does: a double click on the cell, the text and
  /// Return.
  void typeIntoRow(UnitDialog* dialog, canvo::sdf::unitdialog::StateWidgetTable* table, int row,
                   const QString& text) {
    // A click into the dialog makes it the active window; QTest's clicks do not activate.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    const QRect cell = table->visualItemRect(table->item(row, 0));
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_WAIT_TRUE(table->findChild<plugin::gui::widgets::ValueEdit*>());
    QLineEdit* const line = lineOf(table->findChild<plugin::gui::widgets::ValueEdit*>());
    ASSERT_TRUE(line);
    ASSERT_WAIT_TRUE(line->hasFocus());
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
  }
  /// The block's dialog, opened with a double click on its body.
  UnitDialog* openDialogOf(const ActorItemPtr& block) {
    moveTo(bodyOf(block));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(bodyOf(block)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialogOf(block) && dialogOf(block)->isVisible(); }, 5000))
        << "the double click opened no dialog";
    UnitDialog* const dialog = dialogOf(block);
    EXPECT_TRUE(dialog && QTest::qWaitForWindowExposed(dialog));
    return dialog;
  }
  /// Types the address into the tool bar's robot field and Return: connected.
  void connectRobotTo(const QString& address) {
    QComboBox* const field = robotControl().field;
    ASSERT_TRUE(field);
    field->lineEdit()->selectAll();
    QTest::keyClicks(field, address);
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_WAIT_EQ_FOR(robotControl().button->toolTip(),
                       QStringLiteral("Connected to %1.\nA click disconnects.").arg(address), 10000);
  }
};

TEST_F(BlockSettingsWindowTest,
       ADistanceSensorSetToTheLeftSensorInItsDialogReadsItAfterTheProjectIsOpenedAgain) {
  showNewProjectWindow();

  // Step1's diagram: two Distance Sensors; the left one is to read the left sensor.
  showDiagram(subprogram(QStringLiteral("Step1")));
  // Held only while their project is open: a block outliving its diagram's model may not be freed.
  ActorItemPtr left = drop(SensorType, "Distance Sensor", robot->deviceInstance().get(), QPointF(0, 0));
  ActorItemPtr ahead = drop(SensorType, "Distance Sensor", robot->deviceInstance().get(), QPointF(260, 0));
  ASSERT_TRUE(left && ahead && left != ahead);
  view->centerOn(QPointF(130, 60));
  EXPECT_EQ(QStringLiteral("0"), stateValue(left, QStringLiteral("address"))) << "a new block reads sensor 0";
  // The diagram shows the sensor each block reads, above the block beside the robot's name.
  EXPECT_EQ(robot->name() + QStringLiteral(", sensor 0"), labelOf(left));
  EXPECT_EQ(robot->name() + QStringLiteral(", sensor 0"), labelOf(ahead));

  // A double click on the block opens its dialog: the table of its outputs and internal state.
  UnitDialog* const dialog = openDialogOf(left);
  ASSERT_TRUE(dialog);
  canvo::sdf::unitdialog::StateWidget* const tables = dialog->stateWidget();
  ASSERT_TRUE(tables);
  QTabBar* const tabBar = tables->tabBar();
  QStringList tabs;
  for (int i = 0; i < tabBar->count(); ++i) {
    tabs << tabBar->tabText(i);
  }
  EXPECT_EQ(QStringList({"Outputs", "Internal state"}), tabs);
  canvo::sdf::unitdialog::StateWidgetTable* table = nullptr;
  int row = -1;
  ASSERT_NO_FATAL_FAILURE(
      showStateRow(dialog, QStringLiteral("sensor (0 ahead, 2 left, 7 right; 0 to 8)"), table, row));
  EXPECT_EQ(QStringLiteral("0"), table->item(row, 0)->text());

  // The left sensor's number typed into the row: one step of Undo.
  const int commands = project->undoStack()->count();
  ASSERT_NO_FATAL_FAILURE(typeIntoRow(dialog, table, row, QStringLiteral("2")));
  ASSERT_WAIT_EQ(stateValue(left, QStringLiteral("address")), QStringLiteral("2"));
  ASSERT_WAIT_EQ(table->item(row, 0)->text(), QStringLiteral("2"));
  EXPECT_EQ(commands + 1, project->undoStack()->count()) << "one command";
  EXPECT_EQ(QStringLiteral("0"), stateValue(ahead, QStringLiteral("address")))
      << "the other block keeps its own";
  EXPECT_EQ(robot->name() + QStringLiteral(", sensor 2"), labelOf(left))
      << "the diagram shows the new sensor";
  EXPECT_EQ(robot->name() + QStringLiteral(", sensor 0"), labelOf(ahead));
  QApplication::processEvents();
  QDir().mkpath(QStringLiteral(VANTEL2_TEST_ARTEFACTS));
  EXPECT_TRUE(dialog->grab().save(QStringLiteral(VANTEL2_TEST_ARTEFACTS "/unit_dialog_distance_sensor.png")));
  keep(QStringLiteral("unit_dialog_in_window"));

  // Edit, Undo and Redo.
  ASSERT_TRUE(project->undoAction()->isEnabled());
  project->undoAction()->trigger();
  ASSERT_WAIT_EQ(table->item(row, 0)->text(), QStringLiteral("0"));
  EXPECT_EQ(QStringLiteral("0"), stateValue(left, QStringLiteral("address")));
  EXPECT_EQ(robot->name() + QStringLiteral(", sensor 0"), labelOf(left)) << "undone on the diagram too";
  ASSERT_TRUE(project->redoAction()->isEnabled());
  project->redoAction()->trigger();
  ASSERT_WAIT_EQ(table->item(row, 0)->text(), QStringLiteral("2"));
  EXPECT_EQ(QStringLiteral("2"), stateValue(left, QStringLiteral("address")));

  // Saved, and opened again from the file (File, Save and File, Open).
  canvo::Actions& actions = *canvo::Actions::singleton();
  const QString file = path(QStringLiteral("patrol.vtpx"));
  answers.push_back({file, QString()});
  actions.saveAction.trigger();
  ASSERT_WAIT_TRUE(QFileInfo::exists(file));
  ASSERT_FALSE(window->isWindowModified());
  left.reset();
  ahead.reset();
  answers.push_back({file, QString()});
  actions.openAction.trigger();
  ASSERT_WAIT_TRUE(canvo::project::Manager::singleton()->activeProject() &&
                   canvo::project::Manager::singleton()->activeProject() != project);
  project = canvo::project::Manager::singleton()->activeProject();
  robot = window->toolBar()->currentRovaloDevice();
  ASSERT_TRUE(robot);
  showDiagram(subprogram(QStringLiteral("Step1")));
  const std::vector<ActorItemPtr> opened = sensors();
  ASSERT_EQ(2u, opened.size());
  EXPECT_EQ(QStringLiteral("2"), stateValue(opened[0], QStringLiteral("address")))
      << "saved with the project";
  EXPECT_EQ(robot->name() + QStringLiteral(", sensor 2"), labelOf(opened[0]))
      << "shown when the project is opened";
  EXPECT_EQ(QStringLiteral("0"), stateValue(opened[1], QStringLiteral("address")));

  // The run reads the left sensor: it looks at 80 degrees, at the near wall of the corridor.
  connectRobotTo(QStringLiteral("sim:world=" VANTEL_EXAMPLES_DIR "/corridor.world.xml"));
  press(project->startAllAction());
  ASSERT_WAIT_EQ_FOR(portValue(opened[0], "heading"), 80.0f, 10000);
  EXPECT_EQ(0.0f, portValue(opened[1], "heading"));
  ASSERT_WAIT_TRUE_FOR(portValue(opened[0], "value") > 0.1f && portValue(opened[1], "value") > 0.1f, 10000)
      << portValue(opened[0], "value") << ", " << portValue(opened[1], "value");
  EXPECT_GT(portValue(opened[0], "value"), portValue(opened[1], "value") + 0.5f)
      << "the wall beside is nearer than the end of the corridor ahead";
  // The block's dialog, open again with the project, shows the run's values in its outputs' table.
  UnitDialog* const reopened = dialogOf(opened[0]);
  ASSERT_TRUE(reopened && reopened->stateWidget()) << "the dialog left open comes back with the project";
  canvo::sdf::unitdialog::StateWidgetTable* const outputs =
      reopened->stateWidget()->table(reopened->stateWidget()->outputsTab());
  ASSERT_TRUE(outputs);
  reopened->stateWidget()->setCurrentIndex(reopened->stateWidget()->outputsTab());
  ASSERT_WAIT_EQ(outputs->item(1, 0)->text(), QStringLiteral("80"));
  keep(QStringLiteral("unit_dialog_run"));
  press(project->terminateAction());
  ASSERT_WAIT_TRUE(project->getMode() == Project::EditMode);
}

// The robot's blocks whose number chooses what they read or drive (the digital input and output,
// the relay, the readers of a relay and of a digital output, the arm's axis, a bellows of the
// compressed-air arm, a slot of the battery charger) show that number above them, set in their
// dialogs' rows; the text follows the language chosen while the diagram is shown.
TEST_F(BlockSettingsWindowTest, RobotBlocksShowTheirNumberAboveThemInTheLanguageChosen) {
  // The languages' translations loaded before the window, as the editor's start-up does.
  ASSERT_NO_FATAL_FAILURE(chooseLanguage(QStringLiteral("en")));
  showNewProjectWindow();
  showDiagram(subprogram(QStringLiteral("Step1")));

  // The block of the robot's library of that name ("TYK GmbH Rovalo " and the name is its type).
  struct Setting {
    const char* name;
    const char* variable;
    const char* caption;
    const char* number;
    const char* english;
    const char* german;
  };
  const Setting settings[] = {
      {"Digital Input", "address", "input (0 to 7)", "3", ", input 3", ", Eingang 3"},
      {"Digital Output", "address", "output (0 to 7)", "5", ", output 5", ", Ausgang 5"},
      {"Relay", "address", "relay (0 or 1)", "1", ", relay 1", ", Relais 1"},
      {"Relay Reader", "address", "relay (0 to 8)", "8", ", relay 8", ", Relais 8"},
      {"Digital Output Reader", "address", "output (0 to 8)", "6", ", output 6", ", Ausgang 6"},
      {"Arm Axis Reader", "address", "axis (from 0)", "2", ", axis 2", ", Achse 2"},
      {"Arm Axis Writer", "address", "axis (0 to 8)", "4", ", axis 4", ", Achse 4"},
      {"Snuvel Bellows Reader", "address", "bellows (from 0)", "3", ", bellows 3", ", Balg 3"},
      {"Snuvel Bellows Writer", "address", "bellows (0 to 7)", "7", ", bellows 7", ", Balg 7"},
      {"Tarnel Battery", "number", "slot (from 0)", "1", ", slot 1", ", Fach 1"}};
  // Side by side, rows of three blocks.
  std::map<const Setting*, ActorItemPtr> blocks;
  int place = 0;
  for (const Setting& setting : settings) {
    const std::string type = std::string("TYK GmbH Rovalo ") + setting.name;
    blocks[&setting] = drop(type.c_str(), setting.name, robot->deviceInstance().get(),
                            QPointF(260 * (place % 3), 160 * (place / 3)));
    ++place;
    ASSERT_TRUE(blocks[&setting]) << type;
  }
  for (const Setting& setting : settings) {
    SCOPED_TRACE(setting.caption);
    view->centerOn(bodyOf(blocks[&setting]));
    const QString shown = labelOf(blocks[&setting]);
    EXPECT_EQ(robot->name() +
                  QString::fromLatin1(setting.english).replace(setting.number, QStringLiteral("0")),
              shown)
        << "a new block uses number 0";
    UnitDialog* const dialog = openDialogOf(blocks[&setting]);
    ASSERT_TRUE(dialog);
    canvo::sdf::unitdialog::StateWidgetTable* table = nullptr;
    int row = -1;
    ASSERT_NO_FATAL_FAILURE(showStateRow(dialog, QString::fromLatin1(setting.caption), table, row));
    ASSERT_NO_FATAL_FAILURE(typeIntoRow(dialog, table, row, QString::fromLatin1(setting.number)));
    ASSERT_WAIT_EQ(stateValue(blocks[&setting], QString::fromLatin1(setting.variable)),
                   QString::fromLatin1(setting.number));
    EXPECT_EQ(robot->name() + QString::fromLatin1(setting.english), labelOf(blocks[&setting]));
    dialog->close();
  }
  // All of them in sight for the screenshots.
  view->fitInView(scene->itemsBoundingRect(), Qt::KeepAspectRatio);
  keep(QStringLiteral("digital_blocks_en"));

  // German chosen with the diagram shown: the texts above the blocks are German at once.
  ASSERT_NO_FATAL_FAILURE(chooseLanguage(QStringLiteral("de")));
  for (const Setting& setting : settings) {
    EXPECT_TRUE(labelOf(blocks[&setting]).endsWith(QString::fromUtf8(setting.german)))
        << labelOf(blocks[&setting]).toStdString();
  }
  keep(QStringLiteral("digital_blocks_de"));
  ASSERT_NO_FATAL_FAILURE(chooseLanguage(QStringLiteral("en")));
  for (const Setting& setting : settings) {
    EXPECT_EQ(robot->name() + QString::fromLatin1(setting.english), labelOf(blocks[&setting]));
  }
}

} // namespace
} // namespace mainwindowtest
