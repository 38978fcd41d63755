// The first lesson with a chart, done in the real main window on the X server of the Xvfb fixture
// as a new user does it: a new project with the robot on "sim", connected from the tool bar; the
// global variable `dist`; the chart Init → Step1 → `dist >= 1.5` → Step2, where Step1 drives the
// robot ahead and puts the front distance sensor's volts into `dist`, and Step2 runs a new
// subprogram made from its step's list that stops the robot. Started from the tool bar: the running
// diagram shows the sensor's value, the chart reaches Step2 near the pole ahead and the robot stops.
// Both lessons run with English chosen and with German: the tests find the windows, tabs, menu
// entries and columns by the texts the chosen language shows. Screenshots of the windows at each
// stage go to the test artefacts (the German walk's as lesson_de_*); with German chosen each is
// read back by OCR and holds none of the editor's English texts, and no text in it is cut off.
// Each lesson counts what the user does (a click, a drag, a typed text, a key) and is done in at most
// 40 actions (the first) and 70 (the patrol); looks and the checks of traps are not counted.
#include <algorithm>
#include <cmath>
#include <iostream>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QSettings>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QWindow>

#include <gtest/gtest.h>

#include "DiagramWindowFixture.h"
#include "LanguageWalk.h"
#include "ScreenPicture.h"
#include "canvo/Actions.h"
#include "canvo/gui/CreateVariableDialog.h"
#include "canvo/componentlibrary/LibraryWidget.h"
#include "canvo/gui/RenameDialog.h"
#include "canvo/project/Device.h"
#include "canvo/project/GlobalVariable.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/project/SFCToolBar.h"
#include "canvo/project/SDFView.h"
#include "canvo/project/SFCView.h"
#include "canvo/project/View.h"
#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/schematic/ConnectorItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/schematic/ValueItem.h"
#include "canvo/sdf/schematic/View.h"
#include "canvo/sfc/model/Model.h"
#include "canvo/sfc/model/ModelItem.h"
#include "canvo/sfc/model/NewStep.h"
#include "tyk/qt/translation/NumberFormat.h"
#include "canvo/sfc/schematic/Model.h"
#include "canvo/sfc/schematic/SDFEditor.h"
#include "canvo/sfc/schematic/StepItem.h"
#include "canvo/sfc/schematic/TransitionItem.h"
#include "tyk/qt/log/View.h"
#include "canvo/sfc/schematic/TransitionItemEditor.h"
#include "canvo/sfc/schematic/View.h"
#include "canvo/sdf/unitdialog/StateWidget.h"
#include "canvo/sdf/unitdialog/StateWidgetTable.h"
#include "canvo/sdf/unitdialog/UnitDialog.h"
#include "plugin/gui/widgets/ValueEdit.h"
#include "canvo/variablemanager/MainView.h"
#include "tyk/qt/log/Log.h"
#include "tyk/qt/log/Window.h"
#include "morlin/model/Project.h"
#include "tyk/qt/scope/View.h"
#include "tyk/qt/tests/WaitFor.h"
#include "vantel/MainWindow.h"
#include "vantel/toolbar/Bar.h"

namespace mainwindowtest {
namespace {

using canvo::project::Project;
using canvo::sdf::model::ActorItemPtr;
namespace chartmodel = canvo::sfc::model;

/// The lessons, with the language of the parameter chosen.
class LessonWindowTest : public LanguageWalk {
protected:
  static QString mainProgram() { return translated("canvo::sfc::model::Model", "Main program"); }
  /// A new step's name as the chosen language numbers it ("Step1", German "Schritt1").
  static QString stepName(int n) {
    return QString::fromStdString(canvo::sfc::model::defaultStepName()) + QString::number(n);
  }

  /// A block's dialog that a double-click on its body opens, shown.
  canvo::sdf::unitdialog::UnitDialog* openDialogOf(const ActorItemPtr& block) {
    userDid(QStringLiteral("double-click %1")
                .arg(QString::fromStdString(block->getActor()->getName().toStdString())));
    // The pointer comes to the block first, as a hand moves it there.
    moveTo(bodyOf(block));
    // The events a mouse sends: press, release, press, double click, release. QTest's double click
    // alone is the double-click event without them: the diagram then takes it for a press where
    // another block had the mouse last, and the block kept the mouse without the release.
    QWidget* const viewport = view->viewport();
    const QPoint point = at(bodyOf(block));
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, point);
    canvo::sdf::unitdialog::UnitDialog* shown = nullptr;
    const auto find = [&] {
      for (auto* dialog : window->findChildren<canvo::sdf::unitdialog::UnitDialog*>()) {
        shown = dialog->isVisible() && dialog->index() == block->index() ? dialog : shown;
      }
      return shown != nullptr;
    };
    EXPECT_TRUE(QTest::qWaitFor(find, 5000)) << "no dialog";
    EXPECT_TRUE(shown && QTest::qWaitForWindowExposed(shown));
    return shown;
  }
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
        userDid(QStringLiteral("click the tab %1").arg(text));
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

  /// Types the text into the next dialog's name field and presses its Ok button; keeps the
  /// dialog's screenshot first under the name `shot`, where given.
  void answerNextDialog(const QString& name, const QString& type = QString(),
                        const QString& shot = QString()) {
    answerDialog = [this, name, type, shot](QWidget* dialog) {
      auto* const line = dialog->findChild<QLineEdit*>();
      auto* const buttons = dialog->findChild<QDialogButtonBox*>();
      if (!line || !buttons || !QTest::qWaitForWindowExposed(dialog, 1000)) {
        return false;
      }
      shownDialogs << dialog->windowTitle();
      if (!shot.isEmpty()) {
        look(shot, dialog);
      }
      // The dialog opens with its name field's text selected: typed over.
      EXPECT_TRUE(line->hasSelectedText() || line->text().isEmpty()) << line->text().toStdString();
      line->selectAll();
      QTest::keyClick(line, Qt::Key_Backspace);
      userDid(QStringLiteral("type %1").arg(name));
      QTest::keyClicks(line, name);
      if (!type.isEmpty() && dialog->findChild<QComboBox*>()->currentText() != type) {
        userDid(QStringLiteral("open the list of types"));
        userDid(QStringLiteral("choose %1").arg(type));
        dialog->findChild<QComboBox*>()->setCurrentText(type);
      }
      // Return takes the dialog's default button, Ok.
      userDid(QStringLiteral("Return"));
      // The answer ends here: its captures go with it.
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
    // Read as the chosen language shows it (German 0,35).
    const float value =
        float(tyk::qt::translation::NumberFormat::toDouble(readConnectorValue(block, port, output), &ok));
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

  /// Types the condition over the transition's text, as a click on it and the keys do: the click
  /// selects the whole condition.
  void typeCondition(const chartmodel::ModelIndex& condition, const QString& text) {
    auto* const transition =
        dynamic_cast<canvo::sfc::schematic::TransitionItem*>(chartTab()->model()->item(condition));
    ASSERT_TRUE(transition);
    userDid(QStringLiteral("click the condition %1").arg(transition->editor()->toPlainText()));
    clickChart(condition, QPointF(40, 20));
    ASSERT_WAIT_TRUE(transition->editor()->isEditing());
    userDid(QStringLiteral("type %1").arg(text));
    QTest::keyClicks(chartView()->viewport(), text);
    userDid(QStringLiteral("Return"));
    QTest::keyClick(chartView()->viewport(), Qt::Key_Return);
    ASSERT_EQ(text, project->sfcModel()->data(condition, chartmodel::ConditionRole).toString());
    EXPECT_TRUE(project->sfcModel()->data(condition, chartmodel::ConditionValidRole).toBool())
        << text.toStdString();
  }
  /// Opens the step's subprogram list with the arrow at the end of its line and chooses the last
  /// entry, "New subprogram…", naming the new subprogram.
  void newSubprogramFor(const chartmodel::ModelIndex& of, const QString& name, const QString& shot) {
    auto* const item = dynamic_cast<canvo::sfc::schematic::StepItem*>(chartTab()->model()->item(of));
    ASSERT_TRUE(item);
    userDid(QStringLiteral("click the arrow of the step's subprogram line"));
    clickChart(of, item->listArrowRect().center());
    ASSERT_WAIT_TRUE(shownList());
    QComboBox* const list = shownList();
    ASSERT_WAIT_TRUE(list->view()->isVisible());
    const QModelIndex last = list->model()->index(list->count() - 1, 0);
    ASSERT_EQ(canvo::sfc::schematic::SDFEditor::newSubprogramEntry(), last.data().toString());
    if (!shot.isEmpty()) {
      look(shot);
    }
    answerNextDialog(name, QString(), shot.isEmpty() ? QString() : shot + QStringLiteral("_question"));
    const int commands = project->undoStack()->count();
    // Chosen with the keys: a release right after the list opened is no choice.
    userDid(QStringLiteral("choose %1").arg(last.data().toString()));
    QTest::keyClick(list->view(), Qt::Key_End);
    QTest::keyClick(list->view(), Qt::Key_Return);
    ASSERT_WAIT_TRUE(subprogram(name));
    EXPECT_EQ(name, project->sfcModel()->data(of, chartmodel::SubprogramRole).toString());
    EXPECT_EQ(commands + 1, project->undoStack()->count()) << "one command";
    ASSERT_WAIT_EQ(window->programView()->currentWidget(),
                   static_cast<QWidget*>(window->programView()->sdfView(subprogram(name))));
  }
  /// Right-clicks the chart item and chooses the entry of its menu, its screenshot kept as `shot`;
  /// answers the menu's entries.
  QStringList chooseFromMenu(const chartmodel::ModelIndex& item, const QPointF& offset, const QString& entry,
                             const QString& shot) {
    QStringList texts;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu || !texts.isEmpty() || !menu->isVisible()) {
        return;
      }
      texts << QString();
      look(shot, menu);
      texts.clear();
      for (QAction* action : menu->actions()) {
        texts << action->text();
        if (action->text() == entry) {
          menu->setActiveAction(action);
          userDid(QStringLiteral("choose %1").arg(entry));
        }
      }
      QTest::keyClick(menu, menu->activeAction() ? Qt::Key_Return : Qt::Key_Escape);
    });
    poll.start();
    userDid(QStringLiteral("right-click the step"));
    const QPoint point = onChart(item, offset);
    QTest::mousePress(chartView()->viewport(), Qt::RightButton, Qt::NoModifier, point);
    QTest::mouseRelease(chartView()->viewport(), Qt::RightButton, Qt::NoModifier, point);
    // A click sent by the test is no window system event: the menu's event comes as the system's.
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, chartView()->viewport()->mapToGlobal(point));
    QApplication::sendEvent(chartView()->viewport(), &event);
    poll.stop();
    return texts;
  }
  /// The World window of the tool bar, opened with its button.
  QWidget* openWorldWindow() {
    QToolButton* world = nullptr;
    for (QToolButton* button : window->toolBar()->findChildren<QToolButton*>()) {
      world = button->text() == robot->trans(QStringLiteral("World")) ? button : world;
    }
    EXPECT_TRUE(world);
    if (!world) {
      return nullptr;
    }
    userDid(QStringLiteral("click World on the tool bar"));
    QTest::mouseClick(world, Qt::LeftButton);
    const QString title = robot->trans(QStringLiteral("Robot world"));
    EXPECT_TRUE(QTest::qWaitFor([&title] { return shownWindow(title) != nullptr; }, 5000))
        << title.toStdString();
    QWidget* const shown = shownWindow(title);
    EXPECT_TRUE(shown && QTest::qWaitForWindowExposed(shown));
    return shown;
  }

  /// The tool window belongs to the main window `after` what the user did: Qt's owner and the one
  /// the X server holds (WM_TRANSIENT_FOR) are the main window.
  void expectOwned(const QWidget* tool, const char* after) const {
    ASSERT_TRUE(tool);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return xvfbtest::belongsTo(tool, window) && xvfbtest::isTransientFor(tool, window); }, 5000))
        << tool->windowTitle().toStdString() << " is not the main window's after " << after;
  }
  static QRect onScreen(const QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
  }
  /// The tool window covers none of the controls the lessons use: the main tool bar, the chart's
  /// tool bar, the variable table and its Add button (the chart's tab is shown for it), the
  /// diagram's library of the tab `diagram`.
  void expectClearOfTheControls(const QWidget* tool, const QString& diagram) {
    const QRect frame = tool->frameGeometry();
    EXPECT_FALSE(frame.intersects(onScreen(window->toolBar()))) << "over the tool bar";
    clickTab(diagram);
    auto* const tab = window->programView()->sdfView(subprogram(diagram));
    ASSERT_TRUE(tab);
    EXPECT_FALSE(frame.intersects(onScreen(tab->libraryWidget()))) << "over the library";
    clickTab(mainProgram());
    canvo::variablemanager::MainView* const table = chartTab()->variableManager();
    EXPECT_FALSE(frame.intersects(onScreen(table->view()))) << "over the variable table";
    EXPECT_FALSE(frame.intersects(onScreen(table->addButton()))) << "over the Add button";
    EXPECT_FALSE(frame.intersects(onScreen(chartTab()->toolBar()))) << "over the chart's tool bar";
  }

  /// Step1's diagram, built in its tab: the speed typed into a constant for the Drive System's
  /// `vx_set`, the front Distance Sensor (sensor 0) into `dist` through its writer.
  struct DriveAhead {
    ActorItemPtr speed, drive, sensor, writer;
  };
  DriveAhead buildDriveAhead(const QString& speedText, bool dragNets = false) {
    DriveAhead built;
    clickTab(stepName(1));
    showDiagram(subprogram(stepName(1)));
    built.speed = drop("TYK GmbH Constant", "Constant", generic(), QPointF(0, 0));
    built.drive =
        drop("TYK GmbH Rovalo Drive System", "Drive System", robot->deviceInstance().get(), QPointF(220, 0));
    built.sensor = drop("TYK GmbH Rovalo Distance Sensor", "Distance Sensor", robot->deviceInstance().get(),
                        QPointF(0, 170));
    built.writer = drop("TYK GmbH Global Variable Writer Float", "dist writer",
                        project->morlinProject()->variableDevice().get(), QPointF(220, 170));
    EXPECT_TRUE(built.speed && built.drive && built.sensor && built.writer);
    if (!(built.speed && built.drive && built.sensor && built.writer)) {
      return built;
    }
    view->centerOn(QPointF(120, 110));
    // Above the sensor: the sensor it reads, in the chosen language.
    auto* const shown = dynamic_cast<canvo::sdf::schematic::ActorItem*>(scene->item(built.sensor->index()));
    EXPECT_TRUE(shown && shown->deviceNameItem() &&
                shown->deviceNameItem()->toPlainText().endsWith(GetParam() == std::string("de")
                                                                    ? QStringLiteral(", Sensor 0")
                                                                    : QStringLiteral(", sensor 0")))
        << (shown && shown->deviceNameItem() ? shown->deviceNameItem()->toPlainText().toStdString()
                                             : "no label");
    if (german()) {
      // A German teacher writes the decimal comma: 150,5 is taken as 150.5 and shown back as 150,5,
      // and a typed point reads the same (no action of the lesson).
      const bool counting = countActions;
      countActions = false;
      const auto goOn = qScopeGuard([&] { countActions = counting; });
      for (const QString& typed : {QStringLiteral("150,5"), QStringLiteral("150.5")}) {
        typeInto(built.speed, typed);
        EXPECT_FLOAT_EQ(150.5f, built.speed->getActor()->readInput("value").toFloat()) << typed.toStdString();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return field(built.speed)->text() == QStringLiteral("150,5"); }, 5000))
            << field(built.speed)->text().toStdString();
      }
    }
    typeInto(built.speed, speedText);
    // The Constant selected, its resize edge over its output: the port still starts the net.
    if (auto* const shownSpeed =
            dynamic_cast<canvo::sdf::schematic::ActorItem*>(scene->item(built.speed->index()))) {
      scene->clearSelection();
      shownSpeed->setSelected(true);
    }
    if (dragNets) {
      joinByDrag(built.speed, "out", built.drive, "vx_set");
      joinByDrag(built.sensor, "value", built.writer, "new_value");
    } else {
      join(built.speed, "out", built.drive, "vx_set");
      join(built.sensor, "value", built.writer, "new_value");
    }
    return built;
  }

  /// The Distance Sensor's sensor chosen in its dialog as a user does it: a double click on the
  /// block, its Internal state tab, a click on the value of the sensor's row (which selects it), the
  /// number typed and Return; the dialog closed.
  void chooseSensor(const ActorItemPtr& sensor, const QString& number) {
    canvo::sdf::unitdialog::UnitDialog* const dialog = openDialogOf(sensor);
    ASSERT_TRUE(dialog && dialog->stateWidget());
    canvo::sdf::unitdialog::StateWidget* const tables = dialog->stateWidget();
    const int stateTab = tables->stateVariablesTab();
    ASSERT_GE(stateTab, 0);
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    userDid(QStringLiteral("click the tab %1").arg(tables->tabBar()->tabText(stateTab)));
    QTest::mouseClick(tables->tabBar(), Qt::LeftButton, Qt::NoModifier, tables->tabBar()->tabRect(stateTab).center());
    ASSERT_WAIT_EQ(tables->currentIndex(), stateTab);
    canvo::sdf::unitdialog::StateWidgetTable* const table = tables->table(stateTab);
    ASSERT_TRUE(table);
    int row = -1;
    for (int r = 0; r < table->rowCount(); ++r) {
      // "sensor (0 ahead, 2 left, 7 right; 0 to 8)", German "Sensor (0 vorn, ...)".
      row = table->verticalHeaderItem(r)->text().startsWith(QStringLiteral("sensor ("), Qt::CaseInsensitive) ? r
                                                                                                              : row;
    }
    ASSERT_GE(row, 0) << "no row of the sensor";
    look(QStringLiteral("patrol_sensor_dialog"), dialog);
    const QRect cell = table->visualItemRect(table->item(row, 0));
    userDid(QStringLiteral("click the value of %1").arg(table->verticalHeaderItem(row)->text()));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_WAIT_TRUE(table->findChild<plugin::gui::widgets::ValueEdit*>()) << "the click opened no editor";
    QLineEdit* const line = lineOf(table->findChild<plugin::gui::widgets::ValueEdit*>());
    ASSERT_TRUE(line);
    ASSERT_WAIT_TRUE(line->hasFocus());
    // The editor opens with the whole value selected: the keys replace it.
    ASSERT_WAIT_TRUE(!line->text().isEmpty() && line->selectedText() == line->text())
        << line->selectedText().toStdString();
    userDid(QStringLiteral("type %1").arg(number));
    QTest::keyClicks(line, number);
    userDid(QStringLiteral("Return"));
    QTest::keyClick(line, Qt::Key_Return);
    ASSERT_WAIT_EQ(table->item(row, 0)->text(), number);
    look(QStringLiteral("patrol_sensor_chosen"), dialog);
    userDid(QStringLiteral("close the dialog"));
    dialog->close();
    ASSERT_WAIT_TRUE(!dialog->isVisible());
    // The window manager gives the main window back its focus.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }

  /// The lesson's actions counted so far, at most `limit`: their list kept as the artefact
  /// `<name>.txt` and printed.
  void expectActionsAtMost(int limit, const QString& name) {
    const QString list = userActions.join(QLatin1Char('\n'));
    QDir().mkpath(QStringLiteral(VANTEL2_TEST_ARTEFACTS));
    QFile file(QStringLiteral(VANTEL2_TEST_ARTEFACTS "/%1.txt").arg(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName().toStdString();
    file.write(list.toUtf8() + '\n');
    std::cout << name.toStdString() << ": " << userActions.size() << " actions\n"
              << list.toStdString() << '\n';
    EXPECT_LE(userActions.size(), limit) << list.toStdString();
  }

  QStringList shownDialogs;
};

TEST_P(LessonWindowTest, AChartStepsIntoANewSubprogramThatStopsTheRobot) {
  // A new profile: no choice of the connector values stored yet.
  QSettings().remove(QStringLiteral("Models/SDF/ShowConnectorValues"));
  const MessagesFeed feed;
  ASSERT_NO_FATAL_FAILURE(showNewProjectWindow());
  canvo::project::SFCView* const chart = chartTab();
  ASSERT_TRUE(chart);
  // Every action of the user counted, from the new project's window to the run's end.
  countActions = true;

  // The chart: the global variable dist, then the condition after Step1 and a step after it.
  clickTab(mainProgram());
  answerNextDialog(QStringLiteral("dist"), QStringLiteral("float"), QStringLiteral("lesson_add_variable"));
  userDid(QStringLiteral("click Add..."));
  QTest::mouseClick(chart->variableManager()->addButton(), Qt::LeftButton);
  ASSERT_TRUE(project->getGlobalVariable(QStringLiteral("dist"))) << shownDialogs.join(", ").toStdString();
  // The table beside the chart shows the new variable at once.
  EXPECT_EQ(QStringLiteral("0"),
            variableTableCell(QStringLiteral("dist"), translated("canvo::variablemanager::Model", "Value")));
  look(QStringLiteral("lesson_variable_added"));
  const chartmodel::ModelIndex step1 = step(stepName(1));
  ASSERT_NE(chartmodel::ModelIndex::null, step1);
  const chartmodel::ModelIndex condition = transitionAfter(step1);
  ASSERT_NE(chartmodel::ModelIndex::null, condition);
  typeCondition(condition, QStringLiteral("dist >= 1.5"));
  // The transition clicked for its condition stays selected after the edit.
  ASSERT_EQ(1, chart->model()->selection().size()) << "the transition is selected";
  EXPECT_EQ(condition, chart->model()->selection().front()->index());
  QAction* const after = chart->insertActions().at(1);
  auto* const insert = qobject_cast<QToolButton*>(chart->toolBar()->widgetForAction(after));
  ASSERT_TRUE(insert && insert->isEnabled()) << after->text().toStdString();
  userDid(QStringLiteral("click %1").arg(after->text()));
  QTest::mouseClick(insert, Qt::LeftButton);
  const chartmodel::ModelIndex step2 = step(stepName(2));
  ASSERT_NE(chartmodel::ModelIndex::null, step2) << "a step after the transition";
  EXPECT_EQ(QStringLiteral("false"),
            project->sfcModel()->data(transitionAfter(step2), chartmodel::ConditionRole).toString())
      << "Step2 goes on until the run is stopped";

  // Step2's subprogram, made from its list.
  newSubprogramFor(step2, QStringLiteral("Stop"), QStringLiteral("lesson_step2_list"));
  EXPECT_EQ(QStringList{translated("canvo::project::Project", "Add variable")}
                << translated("canvo::project::View", "New Subprogram"),
            shownDialogs);

  // Step2's diagram: 0 into the Drive System, the value a new Constant holds.
  showDiagram(subprogram(QStringLiteral("Stop")));
  const ActorItemPtr zero = drop("TYK GmbH Constant", "Constant", generic(), QPointF(0, 0));
  const ActorItemPtr halt =
      drop("TYK GmbH Rovalo Drive System", "Drive System", robot->deviceInstance().get(), QPointF(220, 0));
  ASSERT_TRUE(zero && halt);
  view->centerOn(QPointF(120, 40));
  ASSERT_TRUE(field(zero));
  EXPECT_EQ(QStringLiteral("0"), field(zero)->text()) << "a new Constant shows 0";
  join(zero, "out", halt, "vx_set");
  look(QStringLiteral("lesson_stop_diagram"));

  // Step1's diagram: 500 mm/s ahead, the front sensor (sensor 0) into dist.
  const DriveAhead ahead = buildDriveAhead(QStringLiteral("500"));
  ASSERT_TRUE(ahead.writer);
  const ActorItemPtr sensor = ahead.sensor;
  const ActorItemPtr drive = ahead.drive;
  look(QStringLiteral("lesson_step1_diagram"));
  // A look at the chart and back (no action of the lesson: Step1's diagram is shown already).
  countActions = false;
  clickTab(mainProgram());
  look(QStringLiteral("lesson_chart"));
  clickTab(stepName(1));
  countActions = true;

  // Connected from the tool bar, started from it; the running Step1 shows the sensor's volts.
  // Return in the address field, which holds a new robot's address "sim", connects; the button then
  // says what a click on it does, and that click disconnects; Return connects again (those two
  // not counted: the lesson needs one connect).
  connectRobot();
  countActions = false;
  QToolButton* const connectButton = robotControl().button;
  ASSERT_TRUE(connectButton);
  QTest::mouseClick(connectButton, Qt::LeftButton);
  ASSERT_WAIT_EQ(connectButton->toolTip(), robot->trans(QStringLiteral("Not connected.")));
  ASSERT_WAIT_TRUE(robotControl().field->isEnabled()) << "the address field takes a new address";
  ASSERT_WAIT_TRUE(!robot->deviceInstance()->isConnected());
  connectRobot();
  countActions = true;
  showConnectorValues();
  press(project->startAllAction());
  ASSERT_WAIT_TRUE(isActive(step1));
  // A sensor gives some volts even with nothing near.
  ASSERT_WAIT_TRUE(readNumber(sensor, "value", true) > 0.1f)
      << "the sensor's port shows \"" << readConnectorValue(sensor, "value", true).toStdString() << "\"";
  const float volts = readNumber(sensor, "value", true);
  EXPECT_LT(volts, 1.5f) << "nothing near at the start";
  ASSERT_WAIT_TRUE(portValue(drive, "vx") > 100.0f) << "the robot drives ahead: " << portValue(drive, "vx");
  look(QStringLiteral("lesson_step1_running"));

  // The pole ahead comes near: the chart steps into Step2, which stops the robot. Looking at the
  // tabs and the World window is no action of the lesson.
  countActions = false;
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
  look(QStringLiteral("lesson_stop_running"));
  clickTab(mainProgram());
  look(QStringLiteral("lesson_step2_reached"));

  // The World window of the tool bar shows where the robot stopped.
  QWidget* const worldWindow = openWorldWindow();
  ASSERT_TRUE(worldWindow);
  look(QStringLiteral("lesson_world_stopped"), worldWindow);
  worldWindow->close();

  // Stopped from the tool bar; the table keeps the stored value that a save writes, and beside it
  // what the run left in the variable.
  countActions = true;
  press(project->terminateAction());
  ASSERT_WAIT_TRUE(project->getMode() == Project::EditMode);
  countActions = false;
  // A new user builds and runs the lesson in at most 40 actions.
  expectActionsAtMost(40, german() ? QStringLiteral("lesson_de_actions") : QStringLiteral("lesson_actions"));
  const QString value = translated("canvo::variablemanager::Model", "Value");
  const QString lastRun = translated("canvo::variablemanager::Model", "Last run");
  EXPECT_EQ(QStringLiteral("0"), variableTableCell(QStringLiteral("dist"), value));
  ASSERT_WAIT_TRUE(tyk::qt::translation::NumberFormat::toDouble(
                       variableTableCell(QStringLiteral("dist"), lastRun)) >= 1.5);
  look(QStringLiteral("lesson_after_run"));

  // A double-click on the value box beside the Drive System's input opens the block's dialog and
  // makes no text item.
  clickTab(QStringLiteral("Stop"));
  showDiagram(subprogram(QStringLiteral("Stop")));
  const auto textItems = [this] {
    int count = 0;
    for (const auto& index :
         editor->data(canvo::sdf::model::ModelIndex::null, canvo::sdf::model::AllItemsRole)
             .value<canvo::sdf::model::ModelIndexList>()) {
      count += editor->data(index, canvo::sdf::model::ItemTypeRole).toInt() == canvo::sdf::model::TextType;
    }
    return count;
  };
  const int texts = textItems();
  auto* const input =
      dynamic_cast<canvo::sdf::schematic::ConnectorItem*>(scene->item(halt->getInConnector("vx_set")));
  canvo::sdf::schematic::ValueItem* const box = input ? input->valueItem() : nullptr;
  ASSERT_TRUE(box && box->isVisible()) << "no value box beside vx_set";
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                     view->mapFromScene(box->sceneBoundingRect().center()));
  canvo::sdf::unitdialog::UnitDialog* haltDialog = nullptr;
  ASSERT_WAIT_TRUE([&] {
    for (auto* shown : window->findChildren<canvo::sdf::unitdialog::UnitDialog*>()) {
      haltDialog = shown->isVisible() && shown->index() == halt->index() ? shown : haltDialog;
    }
    return haltDialog != nullptr;
  }()) << "the double click on the value box opened no dialog";
  EXPECT_EQ(texts, textItems()) << "a text item was made";
  haltDialog->close();
  clickTab(mainProgram());

  // View, Messages Window: the run's lines, its cycle figures last.
  canvo::Actions::singleton()->messagesWindowAction.trigger();
  ASSERT_WAIT_TRUE(window->logWindow()->isVisible());
  // The figures' line up to the subprogram's name ("Cycle figures of subprogram "Stop).
  const QString stopFigures =
      QCoreApplication::translate(
          "canvo::project::Simulation",
          "Cycle figures of subprogram \"%1\": %n step(s), %2 late, longest step %3 ms, mean "
          "lateness %4 ms",
          nullptr, 2)
          .section(QStringLiteral("%1"), 0, 0) +
      QStringLiteral("Stop");
  ASSERT_WAIT_TRUE(tyk::qt::log::Log::singleton()->toPlainText().contains(stopFigures))
      << tyk::qt::log::Log::singleton()->toPlainText().toStdString();
  look(QStringLiteral("lesson_messages"), window->logWindow());
  canvo::Actions::singleton()->messagesWindowAction.trigger();
  ASSERT_WAIT_TRUE(!window->logWindow()->isVisible());
}

// The second lesson: in a world file of the user's own the robot patrols. Step1 drives ahead until
// the front sensor's volts in `dist` or the right sensor's in `side` (a second Distance Sensor set
// to sensor 7 in its dialog) say a box or a wall is near, Step2 turns left for two seconds,
// counted by a Timer whose `time` goes into `t`, and a jump leads back to Step1. An oscilloscope in
// Step1's diagram plots the sensor while the chart's tab is shown; the World window stays above the
// main window after a click in it, and Ctrl+S pressed in the World window saves the project.
TEST_P(LessonWindowTest, ARobotPatrolsAWorldOfBoxesTurningForTwoSecondsWithATimer) {
  const QString worldFile = path(QStringLiteral("boxes.world.xml"));
  {
    QFile world(worldFile);
    ASSERT_TRUE(world.open(QIODevice::WriteOnly));
    world.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<world name=\"Boxes\">\n"
                "  <room width=\"3\" height=\"2\"/>\n"
                "  <start x=\"0.5\" y=\"1.0\" heading=\"0\"/>\n"
                "  <box x=\"2.0\" y=\"0.6\" width=\"0.3\" height=\"0.8\"/>\n"
                "  <box x=\"0.9\" y=\"0\" width=\"0.4\" height=\"0.3\"/>\n"
                "</world>\n");
  }
  ASSERT_NO_FATAL_FAILURE(showNewProjectWindow());
  canvo::project::SFCView* const chart = chartTab();
  ASSERT_TRUE(chart);
  // Every action of the user counted, from the new project's window to the saved project.
  countActions = true;

  // The variables: the front and the right sensor's volts and the Timer's count.
  clickTab(mainProgram());
  for (const char* name : {"dist", "side", "t"}) {
    answerNextDialog(QString::fromLatin1(name), QStringLiteral("float"));
    userDid(QStringLiteral("click Add..."));
    QTest::mouseClick(chart->variableManager()->addButton(), Qt::LeftButton);
    ASSERT_TRUE(project->getGlobalVariable(QString::fromLatin1(name))) << name;
  }

  // The chart: Step2 inserted after Step1 from its menu, the two conditions, the jump to Step1.
  const chartmodel::ModelIndex step1 = step(stepName(1));
  ASSERT_NE(chartmodel::ModelIndex::null, step1);
  const QString insertAfter = translated("canvo::sfc::schematic::StepItem", "&Insert step after");
  const QStringList menu =
      chooseFromMenu(step1, QPointF(76, 36), insertAfter, QStringLiteral("patrol_step_menu"));
  EXPECT_TRUE(menu.contains(insertAfter)) << menu.join(", ").toStdString();
  ASSERT_WAIT_TRUE(step(stepName(2)) != chartmodel::ModelIndex::null);
  const chartmodel::ModelIndex step2 = step(stepName(2));
  // The robot turns left: it turns away from a box ahead and from one near its right side.
  typeCondition(transitionAfter(step1), QStringLiteral("dist >= 1.5 || side >= 1.5"));
  typeCondition(transitionAfter(step2), QStringLiteral("t >= 2000"));
  chartmodel::ModelIndex jump = chartmodel::ModelIndex::null;
  for (const auto& item : project->sfcModel()->items()) {
    jump = item->type() == chartmodel::ModelItem::Jump ? item->index() : jump;
  }
  ASSERT_NE(chartmodel::ModelIndex::null, jump);
  userDid(QStringLiteral("click the jump's destination"));
  clickChart(jump, QPointF(46, 48));
  ASSERT_WAIT_TRUE(shownList());
  QComboBox* const destinations = shownList();
  // The click opened the list of destinations.
  ASSERT_WAIT_TRUE(destinations->view()->isVisible());
  const int toStep1 = destinations->findText(stepName(1));
  ASSERT_GE(toStep1, 0);
  userDid(QStringLiteral("choose %1").arg(stepName(1)));
  destinations->view()->setCurrentIndex(destinations->model()->index(toStep1, 0));
  QTest::keyClick(destinations->view(), Qt::Key_Return);
  ASSERT_WAIT_EQ(stepName(1), project->sfcModel()->data(jump, chartmodel::JumpDestinationRole).toString());

  // Step2 turns: a new subprogram with 45 degrees/s into the Drive System and the Timer into t.
  newSubprogramFor(step2, QStringLiteral("Turn"), QString());
  showDiagram(subprogram(QStringLiteral("Turn")));
  const ActorItemPtr rate = drop("TYK GmbH Constant", "Constant", generic(), QPointF(0, 0));
  const ActorItemPtr turn =
      drop("TYK GmbH Rovalo Drive System", "Drive System", robot->deviceInstance().get(), QPointF(220, 0));
  const ActorItemPtr timer = drop("TYK GmbH Rovalo Timer", "Timer", generic(), QPointF(0, 170));
  const ActorItemPtr count = drop("TYK GmbH Global Variable Writer Float", "t writer",
                                  project->morlinProject()->variableDevice().get(), QPointF(220, 170));
  ASSERT_TRUE(rate && turn && timer && count);
  view->centerOn(QPointF(120, 110));
  typeInto(rate, QStringLiteral("45"));
  // The nets drawn as the diagram's page offers: a press on one port and the release on the other.
  joinByDrag(rate, "out", turn, "omega_set");
  joinByDrag(timer, "time", count, "new_value");
  look(QStringLiteral("patrol_turn_diagram"));
  // The Timer's dialog, opened with a double click on its block, and closed again (a look, no
  // action of the lesson).
  countActions = false;
  canvo::sdf::unitdialog::UnitDialog* const timerDialog = openDialogOf(timer);
  ASSERT_TRUE(timerDialog);
  look(QStringLiteral("patrol_timer_dialog"), timerDialog);
  timerDialog->close();
  countActions = true;

  // Step1 drives at 300 mm/s; the front sensor (sensor 0) goes into dist and to the oscilloscope.
  const DriveAhead ahead = buildDriveAhead(QStringLiteral("300"), true);
  ASSERT_TRUE(ahead.writer);
  const ActorItemPtr scope = drop("TYK GmbH Oscilloscope", "Oscilloscope", generic(), QPointF(220, 300));
  ASSERT_TRUE(scope);
  view->centerOn(QPointF(120, 160));
  joinByDrag(ahead.sensor, "value", scope, "ch0");

  // The right sensor (7) into side: a second Distance Sensor, its sensor chosen in its dialog; above
  // the others, clear of the oscilloscope's window that opens next.
  view->centerOn(QPointF(120, 60));
  const ActorItemPtr right = drop("TYK GmbH Rovalo Distance Sensor", "Distance Sensor",
                                  robot->deviceInstance().get(), QPointF(0, -150));
  const ActorItemPtr sideWriter = drop("TYK GmbH Global Variable Writer Float", "side writer",
                                       project->morlinProject()->variableDevice().get(), QPointF(220, -150));
  ASSERT_TRUE(right && sideWriter && right != ahead.sensor);
  joinByDrag(right, "value", sideWriter, "new_value");
  ASSERT_NO_FATAL_FAILURE(chooseSensor(right, QStringLiteral("7")));
  auto* const rightShown = dynamic_cast<canvo::sdf::schematic::ActorItem*>(scene->item(right->index()));
  ASSERT_TRUE(rightShown && rightShown->deviceNameItem());
  EXPECT_TRUE(rightShown->deviceNameItem()->toPlainText().endsWith(
      german() ? QStringLiteral(", Sensor 7") : QStringLiteral(", sensor 7")))
      << rightShown->deviceNameItem()->toPlainText().toStdString();

  // The oscilloscope's window, opened with a double click on its block right after the sensor's
  // dialog was closed.
  view->centerOn(QPointF(120, 160));
  canvo::sdf::unitdialog::UnitDialog* const dialog = openDialogOf(scope);
  ASSERT_TRUE(dialog);
  auto* const plot = dialog->findChild<tyk::qt::scope::View*>();
  ASSERT_TRUE(plot);
  expectOwned(dialog, "it opened");
  // Below the chart, clear of the World window.
  userDid(QStringLiteral("drag the oscilloscope's window below the chart"));
  dialog->resize(380, 290);
  dialog->move(window->geometry().left() + 40, window->geometry().top() + 440);
  // The whole diagram in sight again, the side sensor at its top.
  view->centerOn(QPointF(120, 60));

  look(QStringLiteral("patrol_step1_diagram"));

  // The robot in the user's world, its World window opened; a click on the chart's tab keeps both
  // windows in sight.
  connectRobot(QStringLiteral("sim:world=") + worldFile);
  QWidget* const world = openWorldWindow();
  ASSERT_TRUE(world);
  expectOwned(world, "it opened");
  // Where it opened by itself: clear of the controls the lesson goes on with.
  // The checks of the windows are no actions of the lesson.
  countActions = false;
  expectClearOfTheControls(world, stepName(1));
  look(QStringLiteral("patrol_world_opened"));
  expectOwned(world, "a tab change");
  // A click in the main window, already active: the World window stays its own.
  QTest::mouseClick(chartView()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  expectOwned(world, "a click in the main window");
  // A dialog opened from the main window and closed.
  answerDialog = [this](QWidget* shown) {
    auto* const buttons = shown->findChild<QDialogButtonBox*>();
    if (!buttons || !QTest::qWaitForWindowExposed(shown, 1000)) {
      return false;
    }
    answerDialog = nullptr;
    QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    return true;
  };
  QTest::mouseClick(chart->variableManager()->addButton(), Qt::LeftButton);
  ASSERT_WAIT_TRUE(!answerDialog);
  expectOwned(world, "a dialog closed");
  window->raise();
  window->activateWindow();
  clickTab(mainProgram());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  EXPECT_TRUE(QTest::qWaitFor([&] { return xvfbtest::isStackedAbove(world, window); }, 5000))
      << "the World window fell behind the main window";
  EXPECT_TRUE(dialog->isVisible()) << "the oscilloscope closed with its diagram's tab";
  EXPECT_TRUE(QTest::qWaitFor([&] { return xvfbtest::isStackedAbove(dialog, window); }, 5000))
      << "the oscilloscope fell behind the main window";

  // The patrol: Step1 until a box is near, Step2 for the Timer's two seconds, Step1 again; the
  // oscilloscope plots the sensor over the chart. Twice round, so that the Timer is seen to count
  // again from each start of its step.
  countActions = true;
  press(project->startAllAction());
  ASSERT_WAIT_TRUE(isActive(step1));
  ASSERT_WAIT_TRUE(!plot->channels()[0].points.isEmpty()) << "the oscilloscope plots over the chart";
  for (int round = 1; round <= 2; ++round) {
    ASSERT_WAIT_TRUE_FOR(isActive(step2), 30000)
        << "round " << round << ": dist = " << currentValue(QStringLiteral("dist"));
    EXPECT_TRUE(currentValue(QStringLiteral("dist")) >= 1.5f || currentValue(QStringLiteral("side")) >= 1.5f)
        << "dist = " << currentValue(QStringLiteral("dist")) << ", side = " << currentValue(QStringLiteral("side"));
    QElapsedTimer turning;
    turning.start();
    if (round == 1) {
      look(QStringLiteral("patrol_turning"));
    }
    // The Timer's count while Step2 runs: a box near on the right after the turn starts the next
    // turn at once, and the Timer's new count overwrites t right after Step1 is reached.
    float counted = 0;
    ASSERT_WAIT_TRUE_FOR((counted = std::max(counted, currentValue(QStringLiteral("t"))), isActive(step1)), 10000)
        << "round " << round << ": t = " << currentValue("t");
    EXPECT_GE(turning.elapsed(), 1500) << "round " << round << ": Step2 ended before the Timer's two seconds";
    EXPECT_GE(counted, 1900.0f) << "round " << round;
  }
  look(QStringLiteral("patrol_second_round"));
  look(QStringLiteral("patrol_world"), world);
  press(project->terminateAction());
  ASSERT_WAIT_TRUE(project->getMode() == Project::EditMode);

  // Ctrl+S in the World window saves the new project: asked for its name, the title loses its "*".
  ASSERT_TRUE(window->isWindowModified());
  const QString saved = path(QStringLiteral("patrol.vtpx"));
  answers.push_back({saved, QString()});
  userDid(QStringLiteral("click into the World window"));
  world->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(world));
  userDid(QStringLiteral("Ctrl+S"));
  // The file dialog: the name typed and Return.
  userDid(QStringLiteral("type patrol"));
  userDid(QStringLiteral("Return"));
  QTest::keyClick(world, Qt::Key_S, Qt::ControlModifier);
  ASSERT_WAIT_TRUE(!window->isWindowModified()) << window->windowTitle().toStdString();
  countActions = false;
  // A new user builds, runs and saves the patrol in at most 70 actions.
  expectActionsAtMost(70, german() ? QStringLiteral("patrol_de_actions") : QStringLiteral("patrol_actions"));
  EXPECT_TRUE(QFileInfo(saved).size() > 0);
  // The title as the window system shows it, its "[*]" placeholder resolved.
  EXPECT_FALSE(window->windowHandle()->title().contains(QLatin1Char('*')))
      << window->windowHandle()->title().toStdString();
  look(QStringLiteral("patrol_saved"));

  // The project opened again, after a new one: the oscilloscope's window comes back with Step1's
  // tab, the main window's like the World window opened anew.
  world->close();
  window->on_newProjectAction_triggered(false);
  window->open(saved);
  project = canvo::project::Manager::singleton()->activeProject();
  ASSERT_TRUE(project && project->fileInfo() == QFileInfo(saved));
  robot = window->toolBar()->currentRovaloDevice();
  ASSERT_TRUE(robot);
  QWidget* scopeAgain = nullptr;
  ASSERT_WAIT_TRUE((scopeAgain = [this]() -> QWidget* {
                     for (auto* shown : window->findChildren<canvo::sdf::unitdialog::UnitDialog*>()) {
                       if (shown->isVisible() && shown->findChild<tyk::qt::scope::View*>()) {
                         return shown;
                       }
                     }
                     return nullptr;
                   }()) != nullptr)
      << "the oscilloscope's window did not come back";
  expectOwned(scopeAgain, "the project was opened again");
  QWidget* const worldAgain = openWorldWindow();
  expectOwned(worldAgain, "the project was opened again");
  look(QStringLiteral("patrol_reopened"));
  worldAgain->close();
}

// A decimal comma in a condition, as a German user writes it first: refused when it is typed and
// again at Start, in the chosen language, naming the step, the condition, the column and how to
// write it; no run starts. With the point the run starts.
TEST_P(LessonWindowTest, AConditionWithADecimalCommaIsRefusedWithHowToWriteIt) {
  const MessagesFeed feed;
  ASSERT_NO_FATAL_FAILURE(showNewProjectWindow());
  canvo::project::SFCView* const chart = chartTab();
  ASSERT_TRUE(chart);
  clickTab(mainProgram());
  answerNextDialog(QStringLiteral("dist"), QStringLiteral("float"), QStringLiteral("comma_add_variable"));
  QTest::mouseClick(chart->variableManager()->addButton(), Qt::LeftButton);
  ASSERT_TRUE(project->getGlobalVariable(QStringLiteral("dist"))) << shownDialogs.join(", ").toStdString();
  // The new chart's first step, by whatever name it has in this language.
  chartmodel::ModelIndex first = chartmodel::ModelIndex::null;
  for (const auto& item : project->sfcModel()->items()) {
    if (item->isStep() && first == chartmodel::ModelIndex::null) {
      first = item->index();
    }
  }
  ASSERT_NE(chartmodel::ModelIndex::null, first);
  const QString name = project->sfcModel()->data(first, chartmodel::NameRole).toString();
  const chartmodel::ModelIndex condition = transitionAfter(first);
  ASSERT_NE(chartmodel::ModelIndex::null, condition);
  auto* const transition =
      dynamic_cast<canvo::sfc::schematic::TransitionItem*>(chartTab()->model()->item(condition));
  ASSERT_TRUE(transition);

  const QString fault =
      german() ? QStringLiteral("Transition nach dem Schritt „%1“, Bedingung „dist >= 1,5“: Die Zahl „1,5“ in "
                                "Spalte 9 lässt sich nicht lesen: Schreiben Sie 1.5 mit einem Punkt.")
                     .arg(name)
               : QStringLiteral("Transition after step \"%1\", condition \"dist >= 1,5\": Number \"1,5\" at column "
                                "9 cannot be read: write 1.5 with a point.")
                     .arg(name);
  clickChart(condition, QPointF(40, 20));
  ASSERT_WAIT_TRUE(transition->editor()->isEditing());
  QTest::keyClick(chartView()->viewport(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(chartView()->viewport(), QStringLiteral("dist >= 1,5"));
  QTest::keyClick(chartView()->viewport(), Qt::Key_Return);
  EXPECT_FALSE(project->sfcModel()->data(condition, chartmodel::ConditionValidRole).toBool());
  // The box of the Error line, in the language of the Messages window.
  ASSERT_WAIT_TRUE(!errors.boxes().empty());
  std::vector<ShownBox> boxes = errors.takeBoxes();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(translated("tyk::qt::log::Log", "Error: ") + fault, boxes.front().text);

  press(project->startAllAction());
  ASSERT_WAIT_TRUE(!errors.boxes().empty());
  boxes = errors.takeBoxes();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(translated("canvo::project::Project", "Program not started"), boxes.front().title);
  EXPECT_EQ(fault, boxes.front().informativeText);
  ASSERT_WAIT_TRUE(window->logWindow()->findChild<tyk::qt::log::View*>()->toPlainText().contains(fault));
  EXPECT_EQ(project->getMode(), Project::EditMode) << "no run starts";

  typeCondition(condition, QStringLiteral("dist >= 1.5"));
  press(project->startAllAction());
  ASSERT_WAIT_TRUE(isActive(first));
  EXPECT_TRUE(errors.boxes().empty()) << errors.boxes().front().text.toStdString();
  press(project->terminateAction());
  ASSERT_WAIT_TRUE(project->getMode() == Project::EditMode);
}

INSTANTIATE_TEST_SUITE_P(Languages, LessonWindowTest, ::testing::Values("en", "de"), languageName);

} // namespace
} // namespace mainwindowtest
