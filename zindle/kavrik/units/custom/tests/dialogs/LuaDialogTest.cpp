// The Lua script block's dialog on a fake editor, offscreen: what it registers and shows when
// opened, what the user's keys and clicks write, and what arrives through the histories.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "LabeledCodeEdit.h"
#include "ScriptDialogHost.h"
#include "kavrik/units/custom/blk_custom_luascript_gui/Config.h"
#include "kavrik/units/custom/blk_custom_luascript_gui/Lua.h"
#include "kavrik/units/custom/blk_custom_luascript_gui/ScriptEditor.h"
#include "tyk/qt/log/Log.h"

namespace {

using kavrik::units::custom::luascript::Lua;
using kavrik::units::custom::luascript::ScriptEditor;
using scripttest::ScriptDialogHarness;
using scripttest::Variant;
typedef std::vector<std::string> Writes;

/// A harness whose block holds the script and flags, with `inputs` and `outputs` ports shown.
void prepare(ScriptDialogHarness& harness, const std::string& script, int inputs = 1, int outputs = 1) {
  // Values are put straight into the host's maps and not through its write calls, so
  // harness.writes() is still empty afterwards. Call this before building the dialog, which reads
  // its settings from there.
  harness.host().inputs["script"] = Variant(script);
  harness.host().inputs["usejit"] = Variant(false);
  harness.host().inputs["deterministic"] = Variant(true);
  harness.host().showPorts(true, inputs);
  harness.host().showPorts(false, outputs);
}

// Keys are added behind the existing text: " + 1" typed into a step "out1 = a" gives "out1 = a +
// 1".
void typeInto(QTextEdit* edit, const QString& text) {
  edit->setFocus();
  edit->moveCursor(QTextCursor::End);
  QTest::keyClicks(edit, text);
}

// The old number is selected first so that the digits replace it: 3 typed over 1 gives 3, not 13.
// Return then finishes the edit.
void setCount(QSpinBox* box, int count) {
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, QString::number(count));
  QTest::keyClick(box, Qt::Key_Return);
}

TEST(LuaDialog, OpensWithTheBlocksSettingsAndWritesNothing) {
  ScriptDialogHarness harness;
  prepare(harness, "x = 0\n__SEPARATOR__\nout1 = x", 3, 2);
  Lua dialog(harness.delegate());
  scripttest::show(dialog, "lua_dialog");
  EXPECT_EQ(harness.delegate().stateVariableDepths(), (plugin::gui::Delegate::DepthMap{{"luaOutput", 20}}));
  EXPECT_EQ(harness.delegate().inputDepths(),
            (plugin::gui::Delegate::DepthMap{{"script", 1}, {"usejit", 1}, {"deterministic", 1}}));
  EXPECT_EQ(dialog.config()->numInputs()->value(), 3);
  EXPECT_EQ(dialog.config()->numOutputs()->value(), 2);
  EXPECT_TRUE(dialog.config()->deterministic());
  EXPECT_FALSE(dialog.config()->isJitEnabled());
  // The split keeps the line breaks on both sides of the separator, one at the end of the global
  // part and one at the start of the step part. Joining the parts again thus gives the stored
  // script unchanged.
  EXPECT_EQ(dialog.scriptEditor()->globalEdit()->editText(), "x = 0\n");
  EXPECT_EQ(dialog.scriptEditor()->stepEdit()->editText(), "\nout1 = x");
  EXPECT_FALSE(dialog.scriptEditor()->saveButton()->isEnabled());
  EXPECT_EQ(harness.writes(), Writes{});
  EXPECT_EQ(dialog.tabs()->tabText(0), "Configuration");
  EXPECT_EQ(dialog.tabs()->tabText(1), "Script editor");
  EXPECT_EQ(dialog.tabs()->tabText(2), "Log");
  EXPECT_EQ(dialog.clearButton()->text(), "Clear");
  EXPECT_EQ(dialog.config()->deterministicBox()->text(), "Execute only when input values change");
  EXPECT_EQ(dialog.config()->jitBox()->text(), "Enable JIT compiler");
  EXPECT_EQ(dialog.scriptEditor()->saveButton()->text(), "Save");
  EXPECT_EQ(dialog.scriptEditor()->globalEdit()->label()->text(), "Global variables:");
  EXPECT_EQ(dialog.scriptEditor()->stepEdit()->label()->text(), "Step function:");
}

// A text without the separator isn't taken as a step function: both edits stay empty, although the
// block's input still holds "out1 = 1".
TEST(LuaDialog, AScriptWithoutSeparatorOpensEmpty) {
  ScriptDialogHarness harness;
  prepare(harness, "out1 = 1");
  Lua dialog(harness.delegate());
  EXPECT_EQ(dialog.scriptEditor()->globalEdit()->editText(), "");
  EXPECT_EQ(dialog.scriptEditor()->stepEdit()->editText(), "");
}

TEST(LuaDialog, PortCountsGoThroughVisible) {
  ScriptDialogHarness harness;
  prepare(harness, "__SEPARATOR__", 1, 1);
  {
    // The inner scope destroys this dialog before the next one opens, so the reopened dialog can
    // take its counts only from what was written to the host.
    Lua dialog(harness.delegate());
    dialog.show();
    dialog.tabs()->setCurrentIndex(0);
    setCount(dialog.config()->numInputs(), 3);
    setCount(dialog.config()->numOutputs(), 0);
    EXPECT_EQ(dialog.config()->numOutputs()->value(), 1) << "at least one output";
  }
  // One flag for each of the 20 ports, port 1 first: three inputs give 111 followed by 17 zeros.
  EXPECT_EQ(harness.host().visibility(true), "11100000000000000000");
  EXPECT_EQ(harness.host().visibility(false), "10000000000000000000");
  Lua reopened(harness.delegate());
  EXPECT_EQ(reopened.config()->numInputs()->value(), 3);
  // Counting stops at the first hidden port.
  harness.host().inputProperties[{"in1", "visible"}] = Variant(false);
  // An update without any history is enough for the dialog to count the ports again. in2 and in3
  // are still visible, but with in1 hidden the count ends at 0. Inputs may go down to 0, while
  // outputs stop at 1.
  harness.update(reopened, {}, {});
  EXPECT_EQ(reopened.config()->numInputs()->value(), 0);
}

TEST(LuaDialog, SaveFollowsTheSeparatorRuleAndWritesTheWholeScript) {
  ScriptDialogHarness harness;
  prepare(harness, "a = 1__SEPARATOR__out1 = a");
  Lua dialog(harness.delegate());
  dialog.show();
  dialog.tabs()->setCurrentIndex(1);
  // Save is open only while there is an edit to save and neither part spoils the split. A
  // separator typed into the global part would become the first one in the joined script, and the
  // next opening would cut there.
  QPushButton* save = dialog.scriptEditor()->saveButton();
  typeInto(dialog.scriptEditor()->stepEdit()->edit(), " + 1");
  EXPECT_TRUE(save->isEnabled());
  typeInto(dialog.scriptEditor()->globalEdit()->edit(), "__SEPARATOR__");
  EXPECT_FALSE(save->isEnabled());
  // Thirteen backspaces take away exactly "__SEPARATOR__": nine letters and two underscores on
  // each side. The global part is "a = 1" again, and Save opens for the edit still waiting in the
  // step part.
  for (int i = 0; i < 13; ++i) {
    QTest::keyClick(dialog.scriptEditor()->globalEdit()->edit(), Qt::Key_Backspace);
  }
  EXPECT_TRUE(save->isEnabled());
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_FALSE(save->isEnabled());
  // Both parts go out joined in a single write; the typing before it wrote nothing.
  EXPECT_EQ(harness.writes(), Writes{"writeInput script=a = 1__SEPARATOR__out1 = a + 1"});
}

TEST(LuaDialog, ANewScriptDuringARunIsHandedToTheBlock) {
  ScriptDialogHarness harness;
  prepare(harness, "__SEPARATOR__out1 = 1");
  Lua dialog(harness.delegate());
  harness.update(dialog, {{"script", {Variant(std::string("__SEPARATOR__out1 = 2"))}}}, {});
  EXPECT_EQ(harness.writes(), Writes{}) << "no run: the text waits in the input";
  EXPECT_EQ(dialog.scriptEditor()->stepEdit()->editText(), "out1 = 2");
  // The opening test shows that this dialog registers luaOutput as its only state history. The run
  // is therefore announced through the host's stored states and not through an update.
  harness.host().states["running"] = Variant(true);
  harness.update(dialog, {{"script", {Variant(std::string("__SEPARATOR__out1 = 2"))}}}, {});
  EXPECT_EQ(harness.writes(), Writes{}) << "an unchanged text is no change";
  // Only now do both conditions hold: a run is on and the text differs from the last one, "out1 =
  // 3" after "out1 = 2". The script itself is already in the input, so just the scriptChanged flag
  // is written.
  harness.update(dialog, {{"script", {Variant(std::string("__SEPARATOR__out1 = 3"))}}}, {});
  EXPECT_EQ(harness.writes(), Writes{"writeStateVariable scriptChanged=true"});
  EXPECT_FALSE(dialog.scriptEditor()->saveButton()->isEnabled());
}

TEST(LuaDialog, FlagsAreWrittenAtOnceAndFollowTheBlock) {
  ScriptDialogHarness harness;
  prepare(harness, "__SEPARATOR__");
  Lua dialog(harness.delegate());
  dialog.show();
  // prepare() starts with usejit false and deterministic true, so one click on each box inverts
  // it, and each click gives one write without Save.
  QTest::mouseClick(dialog.config()->jitBox(), Qt::LeftButton);
  QTest::mouseClick(dialog.config()->deterministicBox(), Qt::LeftButton);
  EXPECT_EQ(harness.writes(), (Writes{"writeInput usejit=true", "writeInput deterministic=false"}));
  harness.forget();
  // Values coming from the block move the boxes but must not be written back, or the dialog and
  // the block would keep answering each other.
  harness.update(dialog, {{"usejit", {Variant(false)}}, {"deterministic", {Variant(true)}}}, {});
  EXPECT_FALSE(dialog.config()->isJitEnabled());
  EXPECT_TRUE(dialog.config()->deterministic());
  EXPECT_EQ(harness.writes(), Writes{});
}

TEST(LuaDialog, TheLogShowsEveryOutputAndClears) {
  ScriptDialogHarness harness;
  prepare(harness, "__SEPARATOR__");
  Lua dialog(harness.delegate());
  // Two outputs arrive in a single history. Both must appear, in the order they were inserted, and
  // not just the latest.
  harness.update(
      dialog, {},
      {{"luaOutput", {Variant(std::string("Lua output: a")), Variant(std::string("Lua output: b"))}}});
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog.log()->toPlainText().trimmed().toStdString(), "Lua output: a\nLua output: b");
  // "Clear" replaces the document. The new one may take the old one's address, so the test watches
  // the old one go.
  const QPointer<tyk::qt::log::Log> old = dialog.log();
  // A QPointer turns null when its object is destroyed, which proves the replacement even if the
  // new log sits at the same address.
  QTest::mouseClick(dialog.clearButton(), Qt::LeftButton);
  EXPECT_TRUE(old.isNull());
  ASSERT_TRUE(dialog.log());
  EXPECT_TRUE(dialog.log()->toPlainText().isEmpty());
}

TEST(LuaDialog, DecomposesAtTheFirstSeparator) {
  QString globalPart = "x";
  QString stepPart = "y";
  ScriptEditor::decomposeScript("a__SEPARATOR__b__SEPARATOR__c", globalPart, stepPart);
  EXPECT_EQ(globalPart, "a");
  EXPECT_EQ(stepPart, "b__SEPARATOR__c");
  // The separator is matched with its case. Both strings still hold the parts of the call above,
  // so finding them empty shows that a failed split clears them and doesn't leave old text behind.
  ScriptEditor::decomposeScript("a__separator__b", globalPart, stepPart);
  EXPECT_TRUE(globalPart.isEmpty());
  EXPECT_TRUE(stepPart.isEmpty());
}

} // namespace
