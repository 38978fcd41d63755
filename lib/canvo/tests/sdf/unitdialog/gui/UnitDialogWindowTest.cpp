// Unit dialogs of the example project's "Count" subprogram on a real X server (the Xvfb fixture):
// opened by real double clicks (xdotool) on the blocks in the diagram, followed through a real run
// (the cells show the engine's values as the 40 ms poll brings them), and a value typed during the
// run reaching the running block. Pictures of the docks are grabbed from the X server, kept as test
// artefacts, and their pixels checked.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>

#include "../../../xvfb/Xdotool.h"
#include "Pixels.h"
#include "ViewFixture.h"
#include "canvo/Actions.h"
#include "canvo/project/GlobalVariable.h"
#include "canvo/project/SDFView.h"
#include "canvo/project/settings/Skill.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/schematic/NameItem.h"
#include "canvo/sdf/schematic/View.h"
#include "canvo/sdf/unitdialog/ActorView.h"
#include "canvo/sdf/unitdialog/StateWidget.h"
#include "canvo/sdf/unitdialog/StateWidgetTable.h"
#include "canvo/sdf/unitdialog/UnitDialog.h"
#include "plugin/gui/widgets/ValueEdit.h"

using canvo::project::settings::Skill;
using canvo::sdf::unitdialog::StateWidget;
using canvo::sdf::unitdialog::StateWidgetTable;
using canvo::sdf::unitdialog::UnitDialog;
using State = morlin::sim::ExecutionState;

namespace viewtest {
namespace {

using unitdialogtest::darkPixels;
using unitdialogtest::pixelsOf;

const int WaitMs = 5000;

/// Clicks the tab of a tab widget by its text, as a person does.
void clickTab(QTabWidget* tabs, const QString& text) {
  QTabBar* const bar = tabs->findChild<QTabBar*>();
  ASSERT_TRUE(bar);
  for (int i = 0; i < bar->count(); ++i) {
    if (bar->tabText(i) == text) {
      QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
      EXPECT_TRUE(QTest::qWaitFor([tabs, i] { return tabs->currentIndex() == i; }, WaitMs));
      return;
    }
  }
  ADD_FAILURE() << "no tab " << text.toStdString();
}

class UnitDialogWindowTest : public ViewFixture {
protected:
  void SetUp() override {
    ViewFixture::SetUp();
    ASSERT_EQ("xcb", QGuiApplication::platformName().toStdString());
    project->skill()->setTypeSystemFeatureSkillLevel(Skill::SKILL_ANY);
    project->skill()->setUnitSkillLevel(Skill::SKILL_ANY);
    count = subprogram("Count");
    ASSERT_TRUE(count);
    view->on_raiseView(count->subprogram(), true);
    tab = view->sdfView(count);
    ASSERT_TRUE(tab);
    canvo::Actions::singleton()->showDataAction.setChecked(true);
    view->move(10, 10);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    view->activateWindow();
    // Without a window manager the window may stay inactive; keys are sent to the widgets directly.
    static_cast<void>(QTest::qWaitForWindowActive(view, 2000));
    QDir().mkpath(artefacts);
  }
  void TearDown() override {
    if (project && project->getExecutionState() != State::TERMINATED) {
      project->terminateAction()->trigger();
    }
    ViewFixture::TearDown();
  }

  /// The block's dialog, opened by a double click on the block in the diagram.
  UnitDialog* openByDoubleClick(const canvo::sdf::model::ActorItemPtr& block) {
    auto* const item = dynamic_cast<canvo::sdf::schematic::ActorItem*>(tab->model()->item(block->index()));
    EXPECT_TRUE(item);
    if (!item) {
      return nullptr;
    }
    canvo::sdf::schematic::View* const diagram = tab->diagramView();
    diagram->ensureVisible(item);
    QApplication::processEvents();
    const QPoint point = diagram->mapFromScene(item->mapToScene(item->clientRect().center()));
    // A real double click of the X server's pointer.
    const QPoint global = diagram->viewport()->mapToGlobal(point);
    xvfbtest::xdotool({"mousemove", QString::number(global.x()), QString::number(global.y()), "click",
                       "--repeat", "2", "--delay", "60", "1"});
    // The dialog takes the object name it stores in the block.
    UnitDialog* dialog = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          const QString name =
              count->data(block->index(), canvo::sdf::model::DialogObjectNameRole).toString();
          dialog = name.isEmpty() ? nullptr : tab->findChild<UnitDialog*>(name);
          return dialog && dialog->isVisible();
        },
        WaitMs));
    if (dialog) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
      // Placed at the block, it may reach below the screen, whose grab would be black there.
      dialog->move(540, 40);
      EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->pos() == QPoint(540, 40); }, WaitMs));
    }
    return dialog;
  }

  /// The dialog (a floating dock, a window of its own) or a part of it as the X server shows it.
  QImage grab(UnitDialog* dialog, QWidget* part = nullptr, QRect rect = QRect()) const {
    QApplication::processEvents();
    if (!part) {
      return dialog->screen()->grabWindow(dialog->winId()).toImage();
    }
    if (rect.isNull()) {
      rect = part->rect();
    }
    const QPoint at = part->mapTo(dialog, rect.topLeft());
    return dialog->screen()
        ->grabWindow(dialog->winId(), at.x(), at.y(), rect.width(), rect.height())
        .toImage();
  }
  void save(UnitDialog* dialog, const QString& name) const {
    dialog->repaint();
    EXPECT_TRUE(grab(dialog).save(artefacts + "/" + name));
  }

  bool start() {
    project->setActiveProgram(count);
    project->startAction()->trigger();
    return QTest::qWaitFor([this] { return project->getExecutionState() == State::RUNNING; }, WaitMs);
  }

  const QString artefacts = QStringLiteral(CANVO_TEST_ARTEFACTS);
  editortest::DisplayActionsGuard displayActions;
  boost::shared_ptr<canvo::sdf::model::Model> count;
  canvo::project::SDFView* tab = nullptr;
};

TEST_F(UnitDialogWindowTest, TheCellsFollowTheRunningProgramThroughThePoll) {
  const auto reader =
      addBlock(*project, count, "TYK GmbH Global Variable Reader Float", "counter reader", QPointF(100, 300));
  ASSERT_TRUE(reader);
  UnitDialog* const dialog = openByDoubleClick(reader);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->isFloating());
  EXPECT_EQ(count->data(reader->index(), canvo::sdf::model::NameRole).toString(), dialog->windowTitle());
  // The preview: the block's ports in the idle colour (the double click selected the block, whose
  // ports then take the selection's colour) and its value label's box, but not its name label.
  tab->model()->clearSelection();
  auto* const item = dynamic_cast<canvo::sdf::schematic::ActorItem*>(tab->model()->item(reader->index()));
  ASSERT_TRUE(item && item->nameItem() && item->nameItem()->isVisible());
  const QImage preview = grab(dialog, dialog->actorView());
  EXPECT_GT(pixelsOf(preview, QColor(0, 147, 221)), 5) << "the idle port colour";
  EXPECT_GT(pixelsOf(preview, QColor(255, 255, 222)), 5) << "the value label's box";
  const QRect label =
      dialog->actorView()->mapFromScene(item->nameItem()->sceneBoundingRect()).boundingRect() &
      dialog->actorView()->rect();
  ASSERT_FALSE(label.isEmpty());
  EXPECT_EQ(0, darkPixels(grab(dialog, dialog->actorView(), label))) << "no name label in the preview";
  save(dialog, "unitdialog_reader_idle.png");

  StateWidget* const state = dialog->stateWidget();
  ASSERT_TRUE(state);
  clickTab(state, "Outputs");
  StateWidgetTable* const outputs = state->table(state->outputsTab());
  ASSERT_TRUE(outputs);
  ASSERT_EQ(QString("value"), outputs->verticalHeaderItem(0)->text());
  ASSERT_TRUE(QTest::qWaitFor([outputs] { return outputs->isVisible(); }, WaitMs));
  const QRect cell = outputs->visualItemRect(outputs->item(0, 0));

  ASSERT_TRUE(start());
  const canvo::project::GlobalVariablePtr counter = project->getGlobalVariable("counter");
  ASSERT_TRUE(QTest::qWaitFor([&counter] { return counter->read().toFloat() > 2.0f; }, WaitMs));
  // Every poll that brings a new value changes the cell: within two seconds it shows many values.
  QSet<QString> seen;
  static_cast<void>(QTest::qWaitFor(
      [&] {
        seen.insert(outputs->item(0, 0)->text());
        return seen.size() >= 6;
      },
      2000));
  EXPECT_GE(seen.size(), 6) << "the cell follows the run";
  const QString first = outputs->item(0, 0)->text();
  const QImage before = grab(dialog, outputs->viewport(), cell);
  save(dialog, "unitdialog_reader_running_1.png");
  ASSERT_TRUE(QTest::qWaitFor([&] { return outputs->item(0, 0)->text() != first; }, WaitMs));
  QTest::qWait(0);
  const QImage after = grab(dialog, outputs->viewport(), cell);
  save(dialog, "unitdialog_reader_running_2.png");
  EXPECT_NE(before, after) << "the value cell's pixels change during the run";
  EXPECT_GT(outputs->item(0, 0)->text().toFloat(), 2.0f);

  project->terminateAction()->trigger();
  ASSERT_EQ(State::TERMINATED, project->getExecutionState());
}

TEST_F(UnitDialogWindowTest, AValueTypedDuringTheRunReachesTheRunningBlock) {
  const auto addition = addBlock(*project, count, "TYK GmbH Basic Addition", "Addition", QPointF(100, 300));
  ASSERT_TRUE(addition);
  UnitDialog* const dialog = openByDoubleClick(addition);
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(dialog->tabWidget()) << "the plug-in's dialog and the table on tabs";
  clickTab(dialog->tabWidget(), "Advanced");
  StateWidget* const state = dialog->stateWidget();
  StateWidgetTable* const inputs = state->table(state->inputsTab());
  StateWidgetTable* const outputs = state->table(state->outputsTab());
  ASSERT_TRUE(inputs && outputs);
  ASSERT_EQ(QString("s2"), inputs->verticalHeaderItem(1)->text());

  ASSERT_TRUE(start());
  const float s1 = inputs->item(0, 0)->text().toFloat();
  ASSERT_TRUE(QTest::qWaitFor([inputs] { return inputs->isVisible(); }, WaitMs));
  // The dock is the window the user types into: the editor ends its edit when it loses the focus,
  // which it only has in the active window.
  dialog->activateWindow();
  QApplication::setActiveWindow(dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog, WaitMs));
  // A double click on the cell opens its editor; the value is typed with real key presses.
  const QRect cell = inputs->visualItemRect(inputs->item(1, 0));
  QTest::mouseDClick(inputs->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  plugin::gui::widgets::ValueEdit* editor = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return (editor = inputs->findChild<plugin::gui::widgets::ValueEdit*>()) && editor->isVisible(); },
      WaitMs));
  QLineEdit* const line = qobject_cast<QLineEdit*>(editor->currentWidget())
                              ? qobject_cast<QLineEdit*>(editor->currentWidget())
                              : editor->currentWidget()->findChild<QLineEdit*>();
  ASSERT_TRUE(line);
  line->setFocus();
  line->selectAll();
  QTest::keyClicks(line, "7");
  QTest::keyClick(line, Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([inputs] { return inputs->item(1, 0)->text() == "7"; }, WaitMs))
      << inputs->item(1, 0)->text().toStdString();

  clickTab(state, "Outputs");
  ASSERT_TRUE(QTest::qWaitFor([outputs] { return outputs->isVisible(); }, WaitMs));
  // The sum comes from the engine: the typed value reached the running block.
  EXPECT_TRUE(QTest::qWaitFor([&] { return outputs->item(0, 0)->text().toFloat() == s1 + 7.0f; }, WaitMs))
      << outputs->item(0, 0)->text().toStdString();
  save(dialog, "unitdialog_addition_typed_during_run.png");
  project->terminateAction()->trigger();
}

} // namespace
} // namespace viewtest
