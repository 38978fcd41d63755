// The Python script block's dialog on a fake editor, offscreen.
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "ScriptDialogHost.h"
#include "kavrik/units/custom/blk_custom_pythonscript_gui/Config.h"
#include "kavrik/units/custom/blk_custom_pythonscript_gui/Dialog.h"
#include "kavrik/units/custom/blk_custom_pythonscript_gui/ScriptEditor.h"
#include "tyk/qt/log/Log.h"

namespace {

using kavrik::units::custom::pythonscript::Dialog;
using scripttest::ScriptDialogHarness;
using scripttest::Variant;
typedef std::vector<std::string> Writes;

// Fills the host's maps directly, so nothing counts as a write. An empty path stands for no script
// chosen, and `fromFile` selects between the file and the text in script_data.
void prepare(ScriptDialogHarness& harness, const std::string& path, bool fromFile, int inputs = 1,
             int outputs = 1) {
  harness.host().inputs["script_filename"] = Variant(path);
  harness.host().inputs["run_script_from_file"] = Variant(fromFile);
  harness.host().inputs["script_data"] = Variant(std::string("def step(u):\n  pass\n"));
  harness.host().states["running"] = Variant(false);
  harness.host().showPorts(true, inputs);
  harness.host().showPorts(false, outputs);
}

// Selecting the old number makes the typed digits replace it, and Return finishes the edit.
void setCount(QSpinBox* box, int count) {
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, QString::number(count));
  QTest::keyClick(box, Qt::Key_Return);
}

TEST(PythonDialog, OpensWithTheBlocksSettingsAndWritesNothing) {
  ScriptDialogHarness harness;
  prepare(harness, "/tmp/x.py", true, 2, 3);
  Dialog dialog(harness.delegate());
  scripttest::show(dialog, "python_dialog");
  // Here "running" is registered as a history next to the output, so the dialog learns of a run's
  // start and end through its updates.
  EXPECT_EQ(harness.delegate().stateVariableDepths(),
            (plugin::gui::Delegate::DepthMap{{"pythonOutput", 20}, {"running", 1}}));
  EXPECT_EQ(harness.delegate().inputDepths(),
            (plugin::gui::Delegate::DepthMap{
                {"script_filename", 1}, {"script_data", 1}, {"run_script_from_file", 1}}));
  EXPECT_EQ(dialog.config()->numInputs()->value(), 2);
  EXPECT_EQ(dialog.config()->numOutputs()->value(), 3);
  // Both boxes show the one flag run_script_from_file, so exactly one of them is checked.
  EXPECT_TRUE(dialog.config()->fromFileBox()->isChecked());
  EXPECT_FALSE(dialog.config()->internalBox()->isChecked());
  EXPECT_EQ(dialog.config()->scriptButton()->text(), "/tmp/x.py");
  EXPECT_TRUE(dialog.config()->scriptButton()->isEnabled());
  EXPECT_EQ(dialog.scriptEditor()->script(), "def step(u):\n  pass\n");
  EXPECT_EQ(harness.writes(), Writes{});
  EXPECT_EQ(dialog.tabs()->tabText(0), "Configuration");
  EXPECT_EQ(dialog.tabs()->tabText(1), "Editor");
  EXPECT_EQ(dialog.tabs()->tabText(2), "Log");
  EXPECT_EQ(dialog.scriptEditor()->saveButton()->text(), "Save");
}

TEST(PythonDialog, TheScriptButtonNamesTheChoiceAndFollowsIt) {
  ScriptDialogHarness harness;
  prepare(harness, "", false);
  Dialog dialog(harness.delegate());
  dialog.show();
  // With an empty path the button shows a prompt instead of a name. It can be used only while the
  // script comes from a file.
  EXPECT_EQ(dialog.config()->scriptButton()->text(), "Select script ...");
  EXPECT_FALSE(dialog.config()->scriptButton()->isEnabled()) << "internal script chosen";
  QTest::mouseClick(dialog.config()->fromFileBox(), Qt::LeftButton);
  EXPECT_TRUE(dialog.config()->scriptButton()->isEnabled());
  // The click changes both boxes, yet the flag may be written only once; a second write from the
  // box that was switched off would show up here.
  EXPECT_EQ(harness.writes(), Writes{"writeInput run_script_from_file=true"});
  // Drops the recorded calls, so that the next comparison lists only what follows.
  harness.forget();
  QTest::mouseClick(dialog.config()->internalBox(), Qt::LeftButton);
  EXPECT_FALSE(dialog.config()->scriptButton()->isEnabled());
  EXPECT_EQ(harness.writes(), Writes{"writeInput run_script_from_file=false"});
  harness.forget();
  // The path is set by a direct call, with no click on the button. It is written at once and
  // becomes the button's text.
  dialog.config()->setScript("/tmp/y.py");
  EXPECT_EQ(harness.writes(), Writes{"writeInput script_filename=/tmp/y.py"});
  EXPECT_EQ(dialog.config()->scriptButton()->text(), "/tmp/y.py");
}

TEST(PythonDialog, ARunLocksThePage) {
  ScriptDialogHarness harness;
  prepare(harness, "/tmp/x.py", true);
  Dialog dialog(harness.delegate());
  // The start of the run reaches the dialog as a state history. It must lock the controls for the
  // port counts as well as those that choose the script.
  harness.update(dialog, {}, {{"running", {Variant(true)}}});
  for (QWidget* widget : std::vector<QWidget*>{dialog.config()->scriptButton(), dialog.config()->numInputs(),
                                               dialog.config()->numOutputs(), dialog.config()->fromFileBox(),
                                               dialog.config()->internalBox()}) {
    EXPECT_FALSE(widget->isEnabled());
  }
  // A value arriving during the run keeps the page locked and writes nothing back.
  harness.update(dialog, {{"run_script_from_file", {Variant(false)}}}, {});
  EXPECT_FALSE(dialog.config()->numInputs()->isEnabled());
  EXPECT_TRUE(dialog.config()->internalBox()->isChecked());
  EXPECT_EQ(harness.writes(), Writes{});
  harness.update(dialog, {}, {{"running", {Variant(false)}}});
  EXPECT_TRUE(dialog.config()->numInputs()->isEnabled());
  // The end of the run doesn't simply enable everything. The internal script was chosen while the
  // page was locked, so the port counts open again but the script button stays off.
  EXPECT_FALSE(dialog.config()->scriptButton()->isEnabled());
}

TEST(PythonDialog, PortCountsGoThroughVisible) {
  ScriptDialogHarness harness;
  prepare(harness, "", false, 1, 1);
  {
    // This dialog is gone before the next one is built, so the counts must survive in the host's
    // port properties.
    Dialog dialog(harness.delegate());
    dialog.show();
    setCount(dialog.config()->numInputs(), 3);
    setCount(dialog.config()->numOutputs(), 0);
  }
  // Three inputs set the first three of 20 flags. The outputs below still have their first flag
  // set although 0 was typed, since one output is the least the dialog allows.
  EXPECT_EQ(harness.host().visibility(true), "11100000000000000000");
  EXPECT_EQ(harness.host().visibility(false), "10000000000000000000");
  Dialog reopened(harness.delegate());
  EXPECT_EQ(reopened.config()->numInputs()->value(), 3);
  harness.host().inputProperties[{"in1", "visible"}] = Variant(false);
  // No history is passed, yet the dialog counts the ports again. The count ends at the first
  // hidden port, so in1 alone brings it from 3 to 0.
  harness.update(reopened, {}, {});
  EXPECT_EQ(reopened.config()->numInputs()->value(), 0) << "in1 hidden, in2 visible";
}

TEST(PythonDialog, OnlySaveHandsTheScriptOn) {
  ScriptDialogHarness harness;
  prepare(harness, "", false);
  Dialog dialog(harness.delegate());
  dialog.show();
  dialog.tabs()->setCurrentIndex(1);
  QTextEdit* edit = dialog.scriptEditor()->edit();
  edit->setFocus();
  // The stored script ends with a line break, so text typed at its end begins a new line and
  // leaves "pass" as it is.
  edit->moveCursor(QTextCursor::End);
  QTest::keyClicks(edit, "x = ");
  // QTest types ASCII only.
  edit->insertPlainText(QString::fromUtf8("'ä'"));
  EXPECT_EQ(harness.writes(), Writes{}) << "typing alone writes nothing";
  QTest::mouseClick(dialog.scriptEditor()->saveButton(), Qt::LeftButton);
  // The whole script is written, not just the added line. The umlaut must come back as the same
  // UTF-8 bytes that were put in.
  EXPECT_EQ(harness.writes(), Writes{"writeInput script_data=def step(u):\n  pass\nx = 'ä'"});
  harness.forget();
  // A script arriving from the block replaces the editor's text without being written back.
  harness.update(dialog, {{"script_data", {Variant(std::string("y = 1"))}}}, {});
  EXPECT_EQ(dialog.scriptEditor()->script(), "y = 1");
  EXPECT_EQ(harness.writes(), Writes{});
}

TEST(PythonDialog, TheLogShowsEveryOutputAndClears) {
  ScriptDialogHarness harness;
  prepare(harness, "", false);
  Dialog dialog(harness.delegate());
  // One update carries two outputs, and the log must show both in the order they were inserted.
  harness.update(dialog, {}, {{"pythonOutput", {Variant(std::string("a")), Variant(std::string("b"))}}});
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog.log()->toPlainText().trimmed().toStdString(), "a\nb");
  QTest::mouseClick(dialog.clearButton(), Qt::LeftButton);
  // dialog.log() is asked again after the click, because a pointer taken before it might name a
  // log that clearing has replaced.
  EXPECT_TRUE(dialog.log()->toPlainText().isEmpty());
}

} // namespace
