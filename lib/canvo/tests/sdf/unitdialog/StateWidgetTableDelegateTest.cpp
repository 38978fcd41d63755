// Editing values and types in the state table as a person does, with the undo commands made.
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>

#include "UnitDialogFixture.h"
#include "canvo/sdf/unitdialog/StateWidgetTableDelegate.h"
#include "plugin/gui/widgets/ValueEdit.h"
#include "tyk/core/variant/Variant.h"
#include "tyk/qt/tests/WaitFor.h"

namespace unitdialogtest {
namespace {

using namespace canvo::sdf::model;
using plugin::gui::widgets::ValueEdit;

// Adds helpers that drive the real editors with mouse and key events, so a test runs the whole way
// from the click on a cell through the delegate to the undo stack.
class StateWidgetTableDelegateTest : public UnitDialogTest {
public:
  /// Opens the editor of a cell as a double click does; null when none opens.
  template <class Editor> Editor* edit(StateWidgetTable* table, int row, int column) {
    // A block whose plug-in brings a dialog shows the table on a tab of its own: bring every tab
    // that holds it to the front first, as a user would.
    for (QWidget* page = table; page; page = page->parentWidget()) {
      // QTabWidget keeps its pages in an inner QStackedWidget, so a widget is a tab page when its
      // parent is such a stack and its grandparent the tab widget. The walk goes from the inside
      // out: first the table's own tab, then the dialog's tab around it.
      auto* const stack = qobject_cast<QStackedWidget*>(page->parentWidget());
      auto* const tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
      if (tabs) {
        tabs->setCurrentWidget(page);
      }
    }
    // Handles the events left by the tab switch, so that the cell's rectangle is read from a
    // settled layout.
    QCoreApplication::processEvents();
    table->setFocus();
    // visualItemRect answers in the viewport's coordinates, which is why the double click goes to
    // the viewport and not to the table.
    const QRect cell = table->visualItemRect(table->item(row, column));
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // Looks under the viewport first and then under the whole table. The result is null when no
    // editor of that class opened, which the protection test relies on.
    return table->viewport()->findChild<Editor*>() ? table->viewport()->findChild<Editor*>()
                                                   : table->findChild<Editor*>();
  }
  /// Types text into the value editor's page and ends with the key.
  void type(ValueEdit* editor, const QString& text, Qt::Key end = Qt::Key_Return) {
    QWidget* page = editor->currentWidget();
    // The current page is either a line edit itself or a widget that contains one, and both kinds
    // are typed into in the same way.
    QLineEdit* line = qobject_cast<QLineEdit*>(page) ? qobject_cast<QLineEdit*>(page) : page->findChild<QLineEdit*>();
    // ASSERT_TRUE returns from this helper only; the calling test is marked as failed but runs on.
    ASSERT_TRUE(line);
    line->setFocus();
    // With the old text selected, the first key replaces it. Otherwise "2.5" would be added to the
    // value already there.
    line->selectAll();
    QTest::keyClicks(line, text);
    // The closing key decides how the edit ends: Return by default, or Tab for the tests that
    // leave the editor by moving the focus.
    QTest::keyClick(line, end);
  }
  StateWidgetTable* inputsOf(UnitDialog* d) const { return d->stateWidget()->table(d->stateWidget()->inputsTab()); }
};

// One block and the editor page expected for one of its inputs. type and variant choose the block,
// row the input, and page is compared with the editor's type(). name becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct PageCase {
  const char* name;
  const char* type;
  const char* variant;
  int row;
  const char* page;
};

class ValueEditorPageTest : public StateWidgetTableDelegateTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(ValueEditorPageTest, TheEditorPageFollowsTheTypeName) {
  UnitDialog* const d = open(block(QPointF(60, 60), GetParam().type, GetParam().variant));
  ValueEdit* const editor = edit<ValueEdit>(inputsOf(d), GetParam().row, 0);
  ASSERT_TRUE(editor);
  EXPECT_EQ(QString(GetParam().page), editor->type());
}

// The three blocks are chosen for their first input: row 0 is a float in Greater, a bool in Sample
// And Hold and an int in Counter Up.
INSTANTIATE_TEST_SUITE_P(
    Types, ValueEditorPageTest,
    ::testing::Values(PageCase{"Float", "TYK GmbH Basic Greater", "Greater", 0, "float"},
                      PageCase{"Bool", "TYK GmbH Sample And Hold Element", "Sample And Hold", 0, "bool"},
                      PageCase{"Integer", "TYK GmbH Counter Up", "Counter Up", 0, "int"}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

TEST_F(StateWidgetTableDelegateTest, ATypedValueIsOneUndoStepOfTheBlock) {
  const ActorItemPtr b = block(QPointF(60, 60), "TYK GmbH Basic Greater", "Greater");
  UnitDialog* const d = open(b);
  StateWidgetTable* const inputs = inputsOf(d);
  // The dump has to be taken before the editor opens, because checkUndoRedo is handed the state
  // from before the edit.
  const std::string before = modeltest::dump(*model);
  const int commands = project.undoStack()->count();
  ValueEdit* const editor = edit<ValueEdit>(inputs, 0, 0);
  ASSERT_TRUE(editor);
  type(editor, "2.5");
  EXPECT_EQ(commands + 1, project.undoStack()->count());
  EXPECT_EQ(QString("2.5"), inputs->item(0, 0)->text());
  checkUndoRedo(before);
}

TEST_F(StateWidgetTableDelegateTest, TextTheEditorCannotConvertLeavesTheModelsValue) {
  const ActorItemPtr b = block(QPointF(60, 60), "TYK GmbH Counter Up", "Counter Up");
  UnitDialog* const d = open(b);
  StateWidgetTable* const inputs = inputsOf(d);
  const QString shown = inputs->item(0, 0)->text();
  const int commands = project.undoStack()->count();
  ValueEdit* const editor = edit<ValueEdit>(inputs, 0, 0);
  ASSERT_TRUE(editor);
  // The counter's first input is an int, so "abc" has no value to convert to. Tab ends the edit
  // instead of Return.
  type(editor, "abc", Qt::Key_Tab);
  EXPECT_EQ(shown, inputs->item(0, 0)->text());
  // Allows no command or a single one; what counts is that the cell shows its old text afterwards.
  EXPECT_GE(commands + 1, project.undoStack()->count());
  EXPECT_EQ(shown, inputs->item(0, 0)->text());
}

TEST_F(StateWidgetTableDelegateTest, TheEditorClosesWhenItLosesTheFocus) {
  UnitDialog* const d = open(block(QPointF(60, 60), "TYK GmbH Basic Greater", "Greater"));
  StateWidgetTable* const inputs = inputsOf(d);
  // A QPointer turns null when the editor is deleted, so the wait below can accept both a deleted
  // and a merely hidden editor without touching a dangling pointer.
  QPointer<ValueEdit> editor = edit<ValueEdit>(inputs, 0, 0);
  ASSERT_TRUE(editor);
  type(editor, "3", Qt::Key_Tab);
  ASSERT_WAIT_TRUE(editor.isNull() || !editor->isVisible());
}

TEST_F(StateWidgetTableDelegateTest, ChoosingTheCurrentTypePushesNothingAnotherOneStep) {
  const ActorItemPtr b = block(QPointF(60, 60), "TYK GmbH Sample And Hold Element", "Sample And Hold");
  UnitDialog* const d = open(b);
  StateWidgetTable* const inputs = inputsOf(d);
  const int commands = project.undoStack()->count();
  QComboBox* combo = edit<QComboBox>(inputs, 1, 1);
  ASSERT_TRUE(combo);
  // The combo must offer as many entries as the input's allowed types, with the present type,
  // float, already chosen.
  EXPECT_EQ(input(b, 1)->data(AllowedTypesRole).toStringList().size(), combo->count());
  EXPECT_EQ(QString("float"), combo->currentText());
  const QPointer<QComboBox> closing(combo);
  // Return without a move first confirms float again, the case that must leave the undo stack as
  // it was.
  QTest::keyClick(combo, Qt::Key_Return);
  // The delegate deletes a closed editor.
  ASSERT_WAIT_TRUE(closing.isNull() || !closing->isVisible());
  EXPECT_EQ(commands, project.undoStack()->count()) << "the current type pushes nothing";

  const std::string before = modeltest::dump(*model);
  combo = edit<QComboBox>(inputs, 1, 1);
  ASSERT_TRUE(combo);
  const int target = combo->findText("int");
  // findText gives -1 for an unknown text, an index the loop below would never reach.
  ASSERT_GE(target, 0);
  // Each key moves the choice by one entry and the direction is worked out anew each time: from
  // index 2 to target 0 it sends Up twice, then stops.
  while (combo->currentIndex() != target) {
    QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
  }
  QTest::keyClick(combo, Qt::Key_Return);
  ASSERT_WAIT_EQ(project.undoStack()->count(), commands + 1);
  // The command text names the connector, the new type and the diagram, whose name is read from
  // the model's root, ModelIndex::null.
  EXPECT_EQ(QString("Set type of \"in\" to \"int\" in \"%1\".").arg(model->data(ModelIndex::null, NameRole).toString()),
            lastCommandText());
  EXPECT_EQ(QString("int"), inputs->item(1, 1)->text());
  checkUndoRedo(before);
}

TEST_F(StateWidgetTableDelegateTest, AGlobalVariableReadersValueChangesTheVariableNotTheConnector) {
  const ActorItemPtr b = globalBlock("speed", true);
  ASSERT_TRUE(b);
  UnitDialog* const d = open(b);
  StateWidgetTable* const outputs = d->stateWidget()->table(d->stateWidget()->outputsTab());
  ASSERT_TRUE(outputs);
  ASSERT_EQ(QString("value"), outputs->verticalHeaderItem(0)->text());
  const auto variable = project.getGlobalVariable("speed");
  ASSERT_TRUE(variable);
  const int commands = project.undoStack()->count();
  ValueEdit* const editor = edit<ValueEdit>(outputs, 0, 0);
  ASSERT_TRUE(editor);
  type(editor, "3");
  // One command is expected, and its text names the variable, not the block's connector. The value
  // is then read from the variable itself to show where the edit went.
  ASSERT_EQ(commands + 1, project.undoStack()->count());
  EXPECT_EQ(QString("Set value of global variable speed to 3."), lastCommandText());
  EXPECT_EQ(3.0f, variable->read().toFloat());
  project.undoStack()->undo();
  EXPECT_NE(3.0f, variable->read().toFloat());
  project.undoStack()->redo();
  EXPECT_EQ(3.0f, variable->read().toFloat());
}

TEST_F(StateWidgetTableDelegateTest, NoEditorOpensInAProtectedDiagramWithoutThePassword) {
  UnitDialog* const d = open(block(QPointF(60, 60), "TYK GmbH Basic Greater", "Greater"));
  subprogram()->setProtection(1);
  ASSERT_EQ(1, model->data(ModelIndex::null, ProtectionRole).toInt());
  ASSERT_FALSE(project.passwordValidated());
  // The double click is the same one that opens an editor in the other tests, so a null result
  // here comes from the protection.
  EXPECT_FALSE(edit<ValueEdit>(inputsOf(d), 0, 0));
  subprogram()->setProtection(0);
  // With the protection back at 0 the same cell opens its editor, which shows that the refusal
  // above was not a misplaced click.
  EXPECT_TRUE(edit<ValueEdit>(inputsOf(d), 0, 0));
}

TEST_F(StateWidgetTableDelegateTest, RemovingTheBlockWithAnOpenEditorDropsThePendingEdit) {
  const ActorItemPtr b = block(QPointF(60, 60), "TYK GmbH Basic Greater", "Greater");
  UnitDialog* const d = open(b);
  ValueEdit* const editor = edit<ValueEdit>(inputsOf(d), 0, 0);
  ASSERT_TRUE(editor);
  actor(b)->setSelected(true);
  scene->removeSelection();
  // Counted after the removal, so the removal's own command is already included. A further command
  // while the dialog closes could only come from the pending edit.
  const int commands = project.undoStack()->count();
  ASSERT_WAIT_TRUE(dialog.isNull());
  EXPECT_EQ(commands, project.undoStack()->count());
}

TEST_F(StateWidgetTableDelegateTest, AGlobalVariableReadersTypeIsTheVariablesTypeCommand) {
  const ActorItemPtr b = globalBlock("speed", true);
  ASSERT_TRUE(b);
  UnitDialog* const d = open(b);
  StateWidgetTable* const outputs = d->stateWidget()->table(d->stateWidget()->outputsTab());
  ASSERT_TRUE(outputs);
  ASSERT_EQ(2, outputs->columnCount());
  EXPECT_EQ(Qt::ItemFlags(), outputs->item(0, 1)->flags() & Qt::ItemIsEditable)
      << "a reader's unit type fixes its value's type: no combo opens";
  // The delegate's commit of a picked type, as the combo would make it.
  auto* const delegate = qobject_cast<canvo::sdf::unitdialog::StateWidgetTableDelegate*>(outputs->itemDelegate());
  ASSERT_TRUE(delegate);
  const auto variable = project.getGlobalVariable("speed");
  ASSERT_TRUE(variable);
  // The type belongs to the project's variable, so the whole saved project is compared, byte for
  // byte, after the edit, undo and redo.
  const QByteArray before = project.saveToMem();
  const int commands = project.undoStack()->count();
  QComboBox combo;
  combo.addItems({"float", "int"});
  combo.setCurrentText("float");
  // The combo never opens for a reader, so the test hands the delegate a combo of its own for row
  // 0. With float chosen, the variable's present type, nothing may be pushed.
  delegate->setModelDataType(0, &combo);
  EXPECT_EQ(commands, project.undoStack()->count()) << "the current type pushes nothing";

  combo.setCurrentText("int");
  delegate->setModelDataType(0, &combo);
  ASSERT_EQ(commands + 1, project.undoStack()->count());
  EXPECT_EQ(QString("Set variable type from \"float\" to \"int\"."), lastCommandText());
  EXPECT_EQ(QString("int"), variable->type());
  const QByteArray after = project.saveToMem();
  EXPECT_NE(before, after);
  project.undoStack()->undo();
  EXPECT_EQ(QString("float"), variable->type());
  EXPECT_EQ(before, project.saveToMem());
  project.undoStack()->redo();
  EXPECT_EQ(after, project.saveToMem());
}

TEST_F(StateWidgetTableDelegateTest, AnEditAfterTheVariableWasRenamedReachesTheRenamedVariable) {
  const ActorItemPtr b = globalBlock("speed", true);
  ASSERT_TRUE(b);
  UnitDialog* const d = open(b);
  StateWidgetTable* const outputs = d->stateWidget()->table(d->stateWidget()->outputsTab());
  ASSERT_TRUE(outputs);
  const auto variable = project.getGlobalVariable("speed");
  // This handle is fetched under the old name and kept, as the lookup of "speed" finds nothing
  // after the renaming.
  ASSERT_TRUE(variable);

  // Renamed while the dialog is open: the block follows, and the edit reaches the renamed variable.
  variable->setName("pace");
  ASSERT_FALSE(project.getGlobalVariable("speed"));
  // Counted after the renaming, so that the difference of one below belongs to the edit alone.
  int commands = project.undoStack()->count();
  ValueEdit* editor = edit<ValueEdit>(outputs, 0, 0);
  ASSERT_TRUE(editor);
  type(editor, "3");
  ASSERT_EQ(commands + 1, project.undoStack()->count());
  EXPECT_EQ(QString("Set value of global variable pace to 3."), lastCommandText());
  EXPECT_EQ(3.0f, variable->read().toFloat());
}

} // namespace
} // namespace unitdialogtest
