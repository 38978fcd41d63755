// The in-place editors of the chart items driven through the view as a user would: each
// committed edit is one command with its text; shown values, unchanged texts, Escape and
// rejected values push nothing; the debugging mode and protection keep the chart unchanged.
#include <algorithm>
#include <utility>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QGraphicsSceneHelpEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "../../project/EditorTestSupport.h"
#include "SceneFixture.h"
#include "canvo/gui/TimeSliceDialog.h"
#include "canvo/sfc/schematic/JumpItem.h"
#include "canvo/sfc/schematic/JumpItemEditor.h"
#include "canvo/sfc/schematic/SDFEditor.h"
#include "canvo/sfc/schematic/StepItem.h"
#include "canvo/sfc/schematic/StepItemEditor.h"
#include "canvo/sfc/schematic/TransitionItem.h"
#include "canvo/sfc/schematic/TransitionItemEditor.h"
#include "tyk/qt/gui/widgets/DoubleSpinBox.h"
#include "tyk/qt/tests/WaitFor.h"
#include "tyk/qt/translation/Manager.h"

namespace {

using namespace canvo::sfc::schematic;
namespace cm = canvo::sfc::model;
using scenetest::SceneTest;

// The helpers give points in scene coordinates, taken from the items so that they hold wherever
// the layout puts them, and they reach an open choice through its real widget in the view.
class EditorsTest : public SceneTest {
protected:
  QPointF onName(const std::string& step) const { return item(step)->mapToScene(QPointF(8, 10)); }
  QPointF onSubprogram(const std::string& step) const { return item(step)->mapToScene(QPointF(8, 26)); }
  /// The arrow at the right end of the step's subprogram line.
  QPointF onArrow(const std::string& step) const {
    const auto* const found = itemAs<StepItem>(step);
    return found->mapToScene(found->listArrowRect().center());
  }
  void doubleClick(const QPointF& scenePoint) {
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(scenePoint));
  }
  QPointF onDestination() const { return item("j")->mapToScene(QPointF(46, 48)); }
  // Reads the last entry of the stack and not the last one executed: after an undo it still gives
  // the text of the undone command. An empty stack gives an empty string.
  QString lastCommand() const {
    const QUndoStack* stack = project.undoStack();
    return stack->count() ? stack->text(stack->count() - 1) : QString();
  }
  QString name(const std::string& step) const {
    // at() because the method is const and a map's operator[] is not. An unknown key throws
    // instead of adding an entry.
    return model->data(indexOf(e.at(step)), cm::NameRole).toString();
  }
  /// Opens the step's list with its arrow and picks the entry.
  void choose(const std::string& step, const QString& entry) { choose(onArrow(step), entry); }
  /// Opens the choice at the point and picks the entry.
  void choose(const QPointF& point, const QString& entry) {
    click(point);
    QComboBox* box = openCombo();
    // A failed ASSERT leaves this helper but not the calling test, which then goes on with nothing
    // chosen.
    ASSERT_TRUE(box);
    const int index = box->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    box->setCurrentIndex(index);
    // QComboBox emits activated() for a user's choice and not for setCurrentIndex(), so the signal
    // is sent by hand. The index is set first, as for a real choice, so that a handler reading it
    // finds the picked entry.
    QMetaObject::invokeMethod(box, "activated", Q_ARG(QString, entry));
  }
  QComboBox* openCombo() const {
    // A closed choice may remain as a hidden child of the view, so visibility decides and not
    // existence. Null means that no choice is open.
    for (QComboBox* box : view->findChildren<QComboBox*>()) {
      if (box->isVisible()) {
        return box;
      }
    }
    return nullptr;
  }
  QStringList entries(QComboBox* box) const {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) {
      texts << box->itemText(i);
    }
    return texts;
  }
};

TEST_F(EditorsTest, AStepNameTypedAndEndedWithReturnIsOneCommand) {
  makeScene();
  doubleClick(onName("s1"));
  auto* editor = itemAs<StepItem>("s1")->nameEditor();
  ASSERT_TRUE(editor->isEditing());
  EXPECT_EQ(editor->zValue(), 20);
  // End drops the selection of the whole name made by the double click, so _go is appended.
  key(Qt::Key_End);
  type("_go");
  key(Qt::Key_Return);
  EXPECT_FALSE(editor->isEditing());
  EXPECT_EQ(project.undoStack()->count(), 1);
  EXPECT_EQ(lastCommand(), "Set step name to \"S1_go\"");
  EXPECT_EQ(name("s1"), "S1_go");
  project.undoStack()->undo();
  EXPECT_EQ(name("s1"), "S1");
  EXPECT_EQ(itemAs<StepItem>("s1")->nameEditor()->toPlainText(), "S1");
}

TEST_F(EditorsTest, RejectedNamesEscapeAndUnchangedTextsPushNothing) {
  makeScene();
  editortest::LogCapture log;
  auto* editor = itemAs<StepItem>("s1")->nameEditor();
  // One way of ending an edit that must leave the name S1 in place. The field logged is the
  // message expected, or null where the test looks for none.
  struct Typing {
    const char* what;
    std::function<void()> keys;
    const char* logged;
  };
  const Typing typings[] = {
      {"another step's name",
       [this] {
         key(Qt::Key_A, Qt::ControlModifier);
         type("SA");
         key(Qt::Key_Return);
       },
       "The value \"SA\" is not acceptable."},
      {"TERMINATE",
       [this] {
         key(Qt::Key_A, Qt::ControlModifier);
         type("TERMINATE");
         key(Qt::Key_Return);
       },
       "The value \"TERMINATE\" is not acceptable."},
      {"empty",
       [this] {
         key(Qt::Key_A, Qt::ControlModifier);
         key(Qt::Key_Delete);
         key(Qt::Key_Return);
       },
       "The value \"\" is not acceptable."},
      {"escape",
       [this] {
         type("x");
         key(Qt::Key_Escape);
       },
       nullptr},
      {"unchanged",
       [this] {
         // The text goes from S1 to S1x and back to S1. Compared with the shown name it is
         // unchanged, so Return ends the edit without a command.
         type("x");
         key(Qt::Key_Backspace);
         key(Qt::Key_Return);
       },
       nullptr},
  };
  // The same editor serves all cases in turn, which works because each of them leaves the name and
  // the shown text as they were.
  for (const Typing& typing : typings) {
    doubleClick(onName("s1"));
    ASSERT_TRUE(editor->isEditing()) << typing.what;
    // Without End the typed x would replace the selected S1. The Backspace of the unchanged case
    // would then leave an empty name, which is rejected, instead of S1.
    key(Qt::Key_End);
    typing.keys();
    EXPECT_FALSE(editor->isEditing()) << typing.what;
    EXPECT_EQ(project.undoStack()->count(), 0) << typing.what;
    EXPECT_EQ(name("s1"), "S1") << typing.what;
    EXPECT_EQ(editor->toPlainText(), "S1") << typing.what;
    if (typing.logged) {
      EXPECT_TRUE(log.contains(typing.logged)) << typing.what;
    }
  }
}

TEST_F(EditorsTest, ADoubleClickOnTheBoxAndTheGoToActionRaiseTheSubprogram) {
  makeScene();
  QSignalSpy raised(model.get(), &cm::Model::raiseSDFView);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(inside("s1")));
  EXPECT_EQ(raised.count(), 1);
  auto* step = itemAs<StepItem>("s1");
  EXPECT_EQ(step->goToSubprogramAction()->shortcut(), QKeySequence("Ctrl+G"));
  EXPECT_EQ(step->goToSubprogramAction()->statusTip(), "Switch to or create new subprogram");
  step->goToSubprogramAction()->trigger();
  EXPECT_EQ(raised.count(), 2);
  // Texts are set again when the language changes.
  step->goToSubprogramAction()->setText("x");
  // The action's text was overwritten with x, so finding the label again shows that the signal
  // made the step set it.
  emit tyk::qt::translation::Manager::singleton().languageChanged();
  EXPECT_EQ(step->goToSubprogramAction()->text(), "&Go to subprogram");
  // The shortcut acts on the one selected step.
  clickItem("s1");
  key(Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(raised.count(), 3);
  // The signal carries the model item, so the last emission tells which step was meant and not
  // just that something was raised.
  EXPECT_EQ(raised.last().at(0).value<cm::ModelItemPtr>()->index(), indexOf(e["s1"]));
}

/// What a click on a step's name or subprogram line does: a single one selects the step, a
/// double one on the name renames it, one on the line (or a click on its arrow) opens its list.
struct StepClick {
  const char* name;
  QPointF offset; ///< in the step's coordinates
};

// gtest finds this function by argument lookup and uses it for failure messages. Without it the
// struct would be printed as raw bytes.
void PrintTo(const StepClick& click, std::ostream* out) { *out << click.name; }

class StepTextClickTest : public EditorsTest, public ::testing::WithParamInterface<StepClick> {};

TEST_P(StepTextClickTest, ASingleClickSelectsTheStepForThePaletteAndStartsNothing) {
  makeScene();
  auto* const step = itemAs<StepItem>("s1");
  // Another step is selected first, so that the checks below see the selection move to s1 and
  // can't pass on an earlier state.
  clickItem("s0");
  click(step->mapToScene(GetParam().offset));
  EXPECT_EQ(scene->selectionIndexes(), QList<cm::ModelIndex>{indexOf(e["s1"])}) << "the step is selected";
  EXPECT_TRUE(scene->possibleActions().contains(Model::StepTransitionAfter)) << "the palette acts on it";
  EXPECT_FALSE(step->nameEditor()->isEditing());
  EXPECT_FALSE(openCombo()) << "no list opened";
  // Typing goes nowhere: the step keeps its name.
  type("x");
  EXPECT_EQ(name("s1"), "S1");
  EXPECT_EQ(project.undoStack()->count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Parts, StepTextClickTest,
                         ::testing::Values(StepClick{"Name", QPointF(8, 10)},
                                           StepClick{"Subprogram", QPointF(8, 26)}),
                         [](const ::testing::TestParamInfo<StepClick>& info) {
                           // gtest builds the test's name from this, so it may hold letters,
                           // digits and underscores and has to be unique within the suite.
                           return std::string(info.param.name);
                         });

TEST_F(EditorsTest, RenamingStartsWithADoubleClickOnTheNameOrWithF2) {
  makeScene();
  auto* const editor = itemAs<StepItem>("s1")->nameEditor();
  QSignalSpy raised(model.get(), &cm::Model::raiseSDFView);
  doubleClick(onName("s1"));
  ASSERT_TRUE(editor->isEditing());
  EXPECT_EQ(editor->textCursor().selectedText(), "S1") << "the whole name, to type over it";
  type("Look around");
  key(Qt::Key_Return);
  EXPECT_EQ(name("s1"), "Look around");
  EXPECT_EQ(raised.count(), 0) << "a double click on the name only renames";

  // F2 on the selected step, also from its menu.
  clickItem("s1");
  key(Qt::Key_F2);
  // F2 need not have started the edit by the time the key press returns, so the state is polled
  // and not read once.
  ASSERT_WAIT_TRUE(editor->isEditing());
  type("Drive");
  key(Qt::Key_Return);
  EXPECT_EQ(name("s1"), "Drive");
  EXPECT_EQ(itemAs<StepItem>("s1")->renameAction()->shortcut(), QKeySequence(Qt::Key_F2));
  menuAt(inside("s1"), "&Rename step");
  // The offscreen platform gives the closed menu's window no activation back: done here as a
  // window system does.
  view->activateWindow();
  // Key presses and the edit's focus need an active window, so the test stops here if activation
  // fails within 5 seconds.
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get(), 5000));
  ASSERT_WAIT_TRUE(itemAs<StepItem>("s1")->nameEditor()->isEditing());
  key(Qt::Key_Escape);
  EXPECT_EQ(name("s1"), "Drive");
}

TEST_F(EditorsTest, TheSubprogramListOpensFromItsArrowOrADoubleClickOnTheLine) {
  addSubprograms({"drive"});
  makeScene();
  QSignalSpy raised(model.get(), &cm::Model::raiseSDFView);
  const struct {
    const char* what;
    std::function<void()> open;
  } ways[] = {{"the arrow", [this] { click(onArrow("s1")); }},
              {"a double click", [this] { doubleClick(onSubprogram("s1")); }}};
  for (const auto& way : ways) {
    way.open();
    QComboBox* const box = openCombo();
    ASSERT_TRUE(box) << way.what;
    // The combo box being visible doesn't yet mean that its list has dropped down, so the list's
    // view is waited for.
    ASSERT_WAIT_TRUE(box->view()->isVisible()) << way.what << ": the list is open";
    EXPECT_EQ(entries(box), (QStringList{"drive", "Step1", "---", "New subprogram…"})) << way.what;
    EXPECT_FALSE(itemAs<StepItem>("s1")->nameEditor()->isEditing()) << way.what;
    EXPECT_EQ(scene->selectionIndexes(), QList<cm::ModelIndex>{indexOf(e["s1"])}) << way.what;
    // Both the list and the box are put away, else openCombo() would find this box again in the
    // next round and the second way would pass without opening anything.
    box->hidePopup();
    box->hide();
  }
  EXPECT_EQ(raised.count(), 0);
  EXPECT_EQ(project.undoStack()->count(), 0);
}

TEST_F(EditorsTest, TheStepsMenuInsertsAStepAfterIt) {
  makeScene();
  // Counts in the model and not in the scene, so the result doesn't depend on when the items are
  // rebuilt.
  const auto steps = [this] {
    const auto items = model->items();
    return std::count_if(items.begin(), items.end(),
                         [](const cm::ModelItemPtr& item) { return item->isStep(); });
  };
  const auto before = steps();
  // menuAt() both picks the named entry and returns the texts of the menu, so the checks of the
  // labels come after the pick.
  const QStringList menu = menuAt(inside("s1"), "&Insert step after");
  EXPECT_TRUE(menu.contains("&Rename step")) << menu.join(", ").toStdString();
  ASSERT_TRUE(menu.contains("&Insert step after")) << menu.join(", ").toStdString();
  ASSERT_WAIT_EQ(before + 1, steps());
  EXPECT_EQ(project.undoStack()->count(), 1) << "one command";
  // The new step follows S1's transition.
  const QVariantList afterStep = model->data(indexOf(e["t1"]), cm::ChildrenRole).toList();
  ASSERT_FALSE(afterStep.isEmpty());
  EXPECT_EQ(
      model->data(cm::ModelIndex::fromUnsignedInt(afterStep.first().toUInt()), cm::ItemTypeRole).toInt(),
      int(cm::ModelItem::Step));
}

/// Names of the lessons' lengths: shown whole in the step's box, on two lines where one does not
/// hold them, above the subprogram's line.
class StepNameFitTest : public EditorsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StepNameFitTest, ANameIsShownWhole) {
  makeScene();
  auto* const step = itemAs<StepItem>("s1");
  auto* const editor = step->nameEditor();
  // Where the name's text ends and the subprogram's line begins and ends, from the box's top.
  const auto heights = [&] {
    // The editors' rectangles include the document margin around the text. It is taken off, as the
    // margins may overlap while the letters don't.
    const qreal margin = editor->document()->documentMargin();
    const QRectF text = editor->sceneBoundingRect().adjusted(margin, margin, -margin, -margin);
    const SDFEditor* const subprogram = step->subprogramEditor();
    const qreal below = subprogram->document()->documentMargin();
    const QRectF line = subprogram->sceneBoundingRect().adjusted(below, below, -below, -below);
    return std::make_pair(text.bottom() - line.top(), line.bottom() - step->sceneBoundingRect().top());
  };
  // A short name, on one line in the scene's size: as much as the box's lines may meet.
  const auto shortName = heights();
  model->setData(indexOf(e["s1"]), QString::fromUtf8(GetParam()), cm::NameRole);
  EXPECT_EQ(editor->displayedText(), QString::fromUtf8(GetParam()));
  const QRectF box = step->mapRectToScene(step->shape().boundingRect());
  EXPECT_TRUE(box.contains(editor->mapRectToScene(editor->boundingRect()).adjusted(1, 1, -1, -1)))
      << "inside the box";
  // The box stays in its cell, clear of the next column's.
  EXPECT_LE(box.width(), ModelItem::cellWidth);
  // The box has to widen equally to both sides of its normal centre, half of StepItem::width, so
  // that the step keeps its place in the column.
  EXPECT_DOUBLE_EQ(box.center().x(), step->mapToScene(QPointF(StepItem::width / 2, 0)).x()) << "centred";
  // A name on two lines comes no nearer to the subprogram's line than a short one, and the
  // subprogram's line moves down by 2 at most.
  const auto shown = heights();
  EXPECT_LE(shown.first, shortName.first + 0.5) << "the name keeps above the subprogram's line";
  EXPECT_LE(shown.second, shortName.second + StepItem::subprogramTopWrapped - StepItem::subprogramTop + 0.5);
  EXPECT_TRUE(step->toolTip().startsWith(QString::fromUtf8(GetParam()) + "\n"));
}

INSTANTIATE_TEST_SUITE_P(Names, StepNameFitTest,
                         ::testing::Values("Look around", "Turn left", "Drive ahead", "StopRobot",
                                           "StopRobotAtTheWall", "Accumulate the sums",
                                           "Turn left 90 degrees"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name(info.param);
                           // Test names may not hold spaces: "Turn left 90 degrees" becomes
                           // Turnleft90degrees.
                           name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                           return name;
                         });

TEST_F(EditorsTest, TheTimeSliceActionSetsTheStepsTimeSlice) {
  makeScene();
  auto* step = itemAs<StepItem>("s1");
  EXPECT_FALSE(step->timeSliceAction()->isEnabled()) << "no subprogram";
  EXPECT_EQ(step->contextActions().value(1), step->timeSliceAction());
  EXPECT_EQ(step->timeSliceAction()->shortcut(), QKeySequence("Ctrl+T"));
  EXPECT_EQ(step->timeSliceAction()->statusTip(), "Set timeslice for the subprogram");
  // A step without a subprogram has no time slice to set. Writing the role directly has to enable
  // the action on the existing item.
  model->setData(indexOf(e["s1"]), "Step1", cm::SubprogramRole);
  ASSERT_TRUE(step->timeSliceAction()->isEnabled());
  int opened = 0;
  // key() doesn't return while the modal dialog runs, so the dialog has to be served from a timer
  // started before. With interval 0 it fires in the dialog's own event loop.
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<canvo::gui::TimeSliceDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      return;
    }
    ++opened;
    EXPECT_EQ(dialog->currentUnit(), "ms") << "0.5 s from the fixture is shown as 500 ms";
    // The 250 is in the unit shown, ms, and reaches the model as 0.25 s.
    dialog->valueField()->setValue(250.0);
    dialog->accept();
  });
  poll.start();
  clickItem("s1");
  key(Qt::Key_T, Qt::ControlModifier);
  poll.stop();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(lastCommand(), "Set time slice");
  EXPECT_NEAR(model->data(indexOf(e["s1"]), cm::TimeSliceRole).toDouble(), 0.25, 1e-9);
}

TEST_F(EditorsTest, AConditionEditIsLiftedAboveTheItemsAndCommitted) {
  makeScene();
  auto* transition = itemAs<TransitionItem>("t1");
  auto* editor = transition->editor();
  EXPECT_EQ(editor->pos(), QPointF(50, 13));
  clickItem("t1");
  ASSERT_TRUE(editor->isEditing());
  // z values order an item among its siblings. Without a parent the editor competes with the
  // top-level items of the scene, where 20 lifts it above them. Its scene position must not
  // change, so that the text doesn't jump.
  EXPECT_EQ(editor->parentItem(), nullptr);
  EXPECT_EQ(editor->zValue(), 20);
  EXPECT_EQ(editor->scenePos(), transition->mapToScene(QPointF(50, 13)));
  key(Qt::Key_A, Qt::ControlModifier);
  type("((");
  key(Qt::Key_Return);
  EXPECT_FALSE(editor->isEditing());
  EXPECT_EQ(editor->parentItem(), transition);
  EXPECT_EQ(editor->pos(), QPointF(50, 13));
  EXPECT_EQ(lastCommand(), "Set transition condition to \"((\"");
  // The unbalanced text is committed all the same and marked red, so a condition can be stored
  // before it is complete.
  EXPECT_EQ(editor->defaultTextColor(), QColor(Qt::red));
  clickItem("t1");
  key(Qt::Key_A, Qt::ControlModifier);
  type("false");
  key(Qt::Key_Return);
  EXPECT_EQ(editor->defaultTextColor(), QColor(Qt::black));
  EXPECT_EQ(project.undoStack()->count(), 2);
}

// A condition is typed over, as the chart editor's page says: the click that begins the edit takes
// the whole text, so that "dist >= 1.5" typed after it replaces the condition instead of landing
// inside it. A click during the edit places the cursor as in any text.
TEST_F(EditorsTest, TheClickThatBeginsAConditionsEditSelectsItToBeTypedOver) {
  makeScene();
  auto* editor = itemAs<TransitionItem>("t1")->editor();
  const QString before = editor->toPlainText();
  ASSERT_GT(before.size(), 1);
  clickItem("t1");
  ASSERT_TRUE(editor->isEditing());
  EXPECT_EQ(editor->textCursor().selectedText(), before);
  type("dist >= 1.5");
  EXPECT_EQ(editor->toPlainText(), "dist >= 1.5");
  // A second click, inside the text being edited, selects nothing.
  click(editor->mapToScene(editor->boundingRect().center()));
  EXPECT_TRUE(editor->isEditing());
  EXPECT_TRUE(editor->textCursor().selectedText().isEmpty());
  key(Qt::Key_Return);
  EXPECT_EQ(lastCommand(), "Set transition condition to \"dist >= 1.5\"");
  EXPECT_EQ(project.undoStack()->count(), 1);
}

TEST_F(EditorsTest, ARebuildDuringAnEditDropsTheEditorsSafely) {
  makeScene();
  scene->recoverSelection({indexOf(e["s1"])});
  // This command is there to be undone below while an edit is open, which rebuilds the chart's
  // items.
  scene->insertStepTransitionAfter();
  ASSERT_EQ(project.undoStack()->count(), 1);
  clickItem("t1");
  ASSERT_TRUE(itemAs<TransitionItem>("t1")->editor()->isEditing());
  ASSERT_EQ(itemAs<TransitionItem>("t1")->editor()->parentItem(), nullptr) << "lifted out";
  type("x");
  // While a text is edited the cut action gives up its shortcut, so that Ctrl+X can act on the
  // text.
  EXPECT_TRUE(canvo::Actions::singleton()->cutAction.shortcut().isEmpty());
  // The editor has no parent at this moment, so deleting the old transition doesn't delete it
  // along: the rebuild has to take care of it separately.
  project.undoStack()->undo();
  // As many items as the model can reach: neither leftovers of the old chart nor missing ones.
  EXPECT_EQ(scene->modelItems().size(), model->numReachableItems());
  EXPECT_FALSE(canvo::Actions::singleton()->cutAction.shortcut().isEmpty()) << "shortcuts given back";
  // The typed x was dropped. A commit would have pushed a command, moved the index to 1 and cut
  // off the one to redo below.
  EXPECT_EQ(project.undoStack()->index(), 0);
  doubleClick(onName("s1"));
  ASSERT_TRUE(itemAs<StepItem>("s1")->nameEditor()->isEditing());
  project.undoStack()->redo();
  EXPECT_EQ(scene->modelItems().size(), model->numReachableItems());
  // Destroying the scene with a lifted editor leaves nothing behind either.
  clickItem("t1");
  ASSERT_EQ(itemAs<TransitionItem>("t1")->editor()->parentItem(), nullptr);
  // The view goes first, since it shows the scene. The scene is then destroyed while the editor is
  // a top-level item of it.
  view.reset();
  scene.reset();
}

TEST_F(EditorsTest, JumpDestinationsAreChosenFromASortedList) {
  makeScene();
  // The lower-case name shows that the order ignores case: by character code alpha would come
  // after TERMINATE.
  model->setData(indexOf(e["sa"]), "alpha", cm::NameRole);
  click(onDestination());
  QComboBox* box = openCombo();
  ASSERT_TRUE(box);
  // One click opens the list itself.
  EXPECT_TRUE(box->view()->isVisible()) << "the click showed the choice but not its list";
  // The steps pa and pb are in the chart too but are not offered as destinations.
  EXPECT_EQ(entries(box), (QStringList{"alpha", "S0", "S1", "SB", "TERMINATE"}));
  EXPECT_EQ(box->currentText(), "S0");
  // Picking the entry already shown still sends activated(), so the editor has to notice by itself
  // that nothing changes.
  box->setCurrentIndex(box->findText("S0"));
  QMetaObject::invokeMethod(box, "activated", Q_ARG(QString, QString("S0")));
  EXPECT_EQ(project.undoStack()->count(), 0) << "the shown entry commits nothing";

  choose(onDestination(), "S1");
  EXPECT_EQ(lastCommand(), "Set jump destination to \"S1\"");
  EXPECT_EQ(model->data(indexOf(e["j"]), cm::JumpDestinationRole).toString(), "S1");
  choose(onDestination(), "TERMINATE");
  EXPECT_EQ(lastCommand(), "Set jump destination");
  EXPECT_EQ(model->data(indexOf(e["j"]), cm::JumpDestinationRole).toString(), "TERMINATE");
  EXPECT_EQ(itemAs<JumpItem>("j")->editor()->toPlainText(), "TERMINATE");
  EXPECT_EQ(project.undoStack()->count(), 2);
}

TEST_F(EditorsTest, NamesAreSortedIgnoringCaseAndAllKept) {
  // Names that differ just in case are all kept, here in the order they came: b before B, a before
  // A.
  EXPECT_EQ(JumpItemEditor::sortedNames({"b", "B", "a", "C", "A"}), (QStringList{"a", "A", "b", "B", "C"}));
}

TEST_F(EditorsTest, SubprogramsAreChosenWithTheRemovalAndNewEntriesLast) {
  addSubprograms({"drive", "Alpha"});
  makeScene();
  QSignalSpy raised(model.get(), &cm::Model::raiseSDFView);
  click(onArrow("s1"));
  QComboBox* box = openCombo();
  ASSERT_TRUE(box);
  EXPECT_EQ(entries(box), (QStringList{"Alpha", "drive", "Step1", "---", "New subprogram…"}));
  EXPECT_FALSE(itemAs<StepItem>("s1")->nameEditor()->isEditing()) << "the name above is not edited";
  EXPECT_EQ(box->currentText(), "---");
  box->hidePopup();
  box->hide();
  choose("s1", "drive");
  EXPECT_EQ(lastCommand(), "Set subprogram name to \"drive\"");
  EXPECT_EQ(model->data(indexOf(e["s1"]), cm::SubprogramRole).toString(), "drive");
  EXPECT_EQ(raised.count(), 0);
  // Leaving "drive", which this step alone uses: it is shown first, then taken away.
  choose("s1", "---");
  EXPECT_EQ(raised.count(), 1);
  EXPECT_EQ(lastCommand(), "Set subprogram name to \"---\"");
  EXPECT_TRUE(model->data(indexOf(e["s1"]), cm::SubprogramRole).toString().isEmpty());
  EXPECT_EQ(itemAs<StepItem>("s1")->subprogramEditor()->toPlainText(), "---");
  EXPECT_FALSE(itemAs<StepItem>("s1")->timeSliceAction()->isEnabled());
}

TEST_F(EditorsTest, NewSubprogramAsksTheViewForOneAndCommitsNothingItself) {
  addSubprograms({"drive"});
  makeScene();
  // Written directly to the model, this makes no command, so the undo count of 0 below still
  // speaks for the editor alone.
  model->setData(indexOf(e["s1"]), "drive", cm::SubprogramRole);
  QSignalSpy asked(model.get(), &cm::Model::newSDFRequested);
  QSignalSpy raised(model.get(), &cm::Model::raiseSDFView);
  choose("s1", SDFEditor::newSubprogramEntry());
  EXPECT_EQ(asked.count(), 0) << "asked once the list has closed";
  // The signal comes later through the event loop, not from within the choice. wait() runs the
  // loop for up to 2 seconds until it arrives.
  ASSERT_TRUE(asked.wait(2000));
  EXPECT_EQ(asked.count(), 1);
  EXPECT_EQ(asked.first().at(0).value<cm::ModelItemPtr>()->index(), indexOf(e["s1"]));
  EXPECT_EQ(raised.count(), 0) << "the view decides what it shows";
  EXPECT_EQ(project.undoStack()->count(), 0);
  EXPECT_EQ(model->data(indexOf(e["s1"]), cm::SubprogramRole).toString(), "drive");
  EXPECT_EQ(itemAs<StepItem>("s1")->subprogramEditor()->toPlainText(), "drive");

  // A subprogram that happens to bear the entry's name is chosen like any other.
  addSubprograms({"New subprogram…"});
  QComboBox* box = nullptr;
  click(onArrow("s1"));
  box = openCombo();
  ASSERT_TRUE(box);
  const int named = box->findText(SDFEditor::newSubprogramEntry());
  // findText() gives the first match. The named subprogram stands among the sorted ones and the
  // command entry is last, so the match has to lie before the end.
  ASSERT_LT(named, box->count() - 1);
  // Both entries bear the same text and activated() carries just that text, so the current index
  // is what tells them apart.
  box->setCurrentIndex(named);
  QMetaObject::invokeMethod(box, "activated", Q_ARG(QString, SDFEditor::newSubprogramEntry()));
  EXPECT_EQ(lastCommand(), "Set subprogram name to \"New subprogram…\"");
  EXPECT_FALSE(asked.wait(100));
}

/// Where a right click on a step lands: the step's box, its name and its subprogram line.
struct StepPart {
  const char* name;
  QPointF offset; ///< in the step's coordinates
};

void PrintTo(const StepPart& part, std::ostream* out) { *out << part.name; }

class StepMenuTest : public EditorsTest, public ::testing::WithParamInterface<StepPart> {};

TEST_P(StepMenuTest, ARightClickOpensTheStepsMenuAndStartsNoEdit) {
  makeScene();
  auto* const step = itemAs<StepItem>("s1");
  clickItem("s0");
  const QStringList menu = menuAt(step->mapToScene(GetParam().offset));
  ASSERT_FALSE(menu.isEmpty()) << "no menu";
  EXPECT_EQ(menu.first(), "&Go to subprogram");
  EXPECT_TRUE(menu.contains("Set &timeslice..."));
  EXPECT_TRUE(menu.contains("&Delete"));
  EXPECT_EQ(scene->selectionIndexes(), QList<cm::ModelIndex>{indexOf(e["s1"])}) << "the step is selected";
  EXPECT_FALSE(step->nameEditor()->isEditing());
  EXPECT_FALSE(openCombo()) << "no list opened";
  EXPECT_EQ(project.undoStack()->count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Parts, StepMenuTest,
                         ::testing::Values(StepPart{"Box", QPointF(76, 36)}, StepPart{"Name", QPointF(8, 10)},
                                           StepPart{"Subprogram", QPointF(8, 26)}),
                         [](const ::testing::TestParamInfo<StepPart>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(EditorsTest, ARightClickOnANameBeingEditedOpensTheTextsOwnMenu) {
  makeScene();
  auto* const editor = itemAs<StepItem>("s1")->nameEditor();
  doubleClick(onName("s1"));
  ASSERT_TRUE(editor->isEditing());
  key(Qt::Key_End);
  type("x");
  const QStringList menu = menuAt(onName("s1"));
  EXPECT_FALSE(menu.contains("&Go to subprogram")) << menu.join(", ").toStdString();
  EXPECT_TRUE(std::any_of(menu.begin(), menu.end(), [](const QString& entry) {
    // contains() because Qt's entry also bears a mnemonic and the shortcut's text.
    return entry.contains("Copy");
  })) << menu.join(", ").toStdString();
  // The menu took the focus, which ends the edit as any focus loss does.
  EXPECT_FALSE(editor->isEditing());
  EXPECT_EQ(lastCommand(), "Set step name to \"S1x\"");
}

TEST_F(EditorsTest, TheDebuggingModeOpensNoListAndEditsNoCondition) {
  makeScene();
  project.setMode(canvo::project::Project::DebugMode);
  EXPECT_EQ(itemAs<TransitionItem>("t1")->editor()->textInteractionFlags(), Qt::NoTextInteraction);
  click(onDestination());
  EXPECT_FALSE(openCombo());
  click(onArrow("s1"));
  EXPECT_FALSE(openCombo());
  doubleClick(onSubprogram("s1"));
  EXPECT_FALSE(openCombo());
  clickItem("t1");
  EXPECT_FALSE(itemAs<TransitionItem>("t1")->editor()->isEditing());
  project.setMode(canvo::project::Project::EditMode);
  EXPECT_EQ(itemAs<TransitionItem>("t1")->editor()->textInteractionFlags(), Qt::TextEditorInteraction);
}

TEST_F(EditorsTest, AProtectedChartIsLockedForEditing) {
  addSubprograms({"drive"});
  makeScene();
  // s0 gets its subprogram before the chart is locked, so that below one step has a subprogram and
  // s1 has none.
  model->setData(indexOf(e["s0"]), "drive", cm::SubprogramRole);
  chart->setProtection(morlin::Protection_t(1));
  ASSERT_TRUE(scene->isProtected());
  ASSERT_TRUE(scene->isReadOnly());
  // Selected from code, as a click on a read-only chart selects nothing. The refusals below are
  // thus not for want of a selection.
  scene->recoverSelection({indexOf(e["s1"])});
  EXPECT_TRUE(scene->possibleActions().isEmpty());
  // Called directly and not through an action that might be disabled, so the scene itself has to
  // refuse.
  scene->insertStepTransitionAfter();
  scene->insertParallelBranchLeft();
  scene->insertJumpAfter();
  scene->remove(false);
  scene->remove(true);
  EXPECT_EQ(project.undoStack()->count(), 0);

  // Editors refuse; menus keep the item's actions but offer no removal.
  auto* step = itemAs<StepItem>("s1");
  // Giving the focus directly leaves out the click handling, so the editors' own check is what
  // refuses.
  step->nameEditor()->setFocus(Qt::MouseFocusReason);
  EXPECT_FALSE(step->nameEditor()->isEditing());
  itemAs<TransitionItem>("t1")->editor()->setFocus(Qt::MouseFocusReason);
  EXPECT_FALSE(itemAs<TransitionItem>("t1")->editor()->isEditing());
  const QStringList menu = menuAt(inside("s1"));
  EXPECT_TRUE(menu.contains("&Go to subprogram"));
  EXPECT_FALSE(menu.contains("&Delete"));
  EXPECT_FALSE(menu.contains("D&elete whole branch"));

  // "Go to subprogram" opens an existing subprogram only.
  QSignalSpy raised(model.get(), &cm::Model::raiseSDFView);
  // s1 has no subprogram, so the action would have to create one and does nothing. s0 has drive,
  // which may still be shown.
  step->goToSubprogramAction()->trigger();
  EXPECT_EQ(raised.count(), 0);
  itemAs<StepItem>("s0")->goToSubprogramAction()->trigger();
  EXPECT_EQ(raised.count(), 1);

  // No time-slice dialog either.
  bool dialogShown = false;
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      dialogShown = true;
      // A dialog that does open is closed at once, else trigger() would not return and the test
      // would hang.
      static_cast<QDialog*>(modal)->reject();
    }
  });
  poll.start();
  itemAs<StepItem>("s0")->timeSliceAction()->trigger();
  poll.stop();
  EXPECT_FALSE(dialogShown);
  EXPECT_EQ(project.undoStack()->count(), 0);
}

TEST_F(EditorsTest, AnEditOpenWhenTheChartGetsProtectedCommitsNothing) {
  makeScene();
  editortest::LogCapture log;
  clickItem("t1");
  auto* condition = itemAs<TransitionItem>("t1")->editor();
  ASSERT_TRUE(condition->isEditing());
  key(Qt::Key_A, Qt::ControlModifier);
  type("false");
  chart->setProtection(morlin::Protection_t(1));
  // The protection came after the text was typed, so it has to count when the edit ends: false is
  // refused, logged and replaced by the old true.
  key(Qt::Key_Return);
  EXPECT_EQ(project.undoStack()->count(), 0);
  EXPECT_EQ(condition->toPlainText(), "true");
  EXPECT_TRUE(log.contains("The value \"false\" is not acceptable."));
}

TEST_F(EditorsTest, AHiddenChartShowsNoItemMenuAndNoToolTip) {
  makeScene();
  // The event goes to the scene by hand, which spares the wait for a real tool tip. It starts out
  // unaccepted, so its state afterwards tells whether the chart handled it.
  auto askToolTip = [this] {
    QGraphicsSceneHelpEvent help(QEvent::GraphicsSceneHelp);
    help.setScenePos(inside("s1"));
    help.setScreenPos(view->viewport()->mapToGlobal(at(inside("s1"))));
    help.setWidget(view->viewport());
    help.setAccepted(false);
    QApplication::sendEvent(scene.get(), &help);
    return help.isAccepted();
  };
  // The tool tip works before the chart is hidden, so its absence below is due to the hiding.
  EXPECT_TRUE(askToolTip());
  chart->setProtection(morlin::Protection_t(2));
  ASSERT_TRUE(scene->isHidden());
  EXPECT_TRUE(menuAt(inside("s1")).isEmpty());
  EXPECT_FALSE(askToolTip());
}

} // namespace
