/*
 * Tests the dialogs with which a user sets how many numbered ports of a block are visible. A host
 * fake supplies the visible property, the dialog shows the resulting count in a spin box, and a
 * change of that box is expected as a bracketed series of property writes. Both fakes write to one
 * journal, which the tests clear just before the step they look at and then compare as text lines.
 */
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTranslator>
#include <QtTest/QTest>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakeUnitCallback.h"
#include "RecordingGuiCallback.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/VariableInputDialog.h"
#include "plugin/gui/VariableOutputDialog.h"

namespace {

using namespace plugin::gui;
using plugin_test::Call;
typedef tyk::core::variant::Variant Variant;

/// Answers "visible" from a table; unknown names and properties give an empty value.
class PortHost : public plugin_test::FakeUnitCallback {
public:
  Variant getInputProperty(const char* name, const char* property) const override {
    // The base call puts the read into the record; its result is replaced by the table's.
    FakeUnitCallback::getInputProperty(name, property);
    return answer(name, property);
  }
  Variant getOutputProperty(const char* name, const char* property) const override {
    FakeUnitCallback::getOutputProperty(name, property);
    return answer(name, property);
  }
  // Keyed by port name alone, so an input and an output of the same name would share an entry.
  std::map<std::string, Variant> visible;

private:
  Variant answer(const char* name, const char* property) const {
    const auto it = visible.find(name);
    return std::string(property) == "visible" && it != visible.end() ? it->second : Variant();
  }
};

QStringList names(const char* prefix, int count) {
  QStringList result;
  for (int i = 1; i <= count; ++i) {
    result << QString(prefix) + QString::number(i);
  }
  return result;
}

/// The calls that change something, as text lines: reads and translations are left out.
std::vector<std::string> lines(const std::vector<Call>& calls) {
  std::vector<std::string> result;
  for (const Call& call : calls) {
    // rfind with position 0 tests for a prefix, so a name with get further inside is kept.
    if (call.operation.rfind("get", 0) == 0 || call.operation == "trans") {
      continue;
    }
    std::string line = call.operation;
    for (const std::string& argument : call.arguments) {
      line += " " + argument;
    }
    if (!call.value.isEmpty()) {
      line += call.value.toBool() ? " true" : " false";
    }
    result.push_back(line);
  }
  return result;
}

class VariableInputOutputDialogTest : public testing::Test {
protected:
  void SetUp() override {
    sim.journal = &journal;
    gui.journal = &journal;
    ASSERT_TRUE(german.load(QStringLiteral(PLUGIN_GUI_TEST_TRANSLATIONS "/plugin_test_de.qm")));
    gui.translator = &german;
    // The dialog's own texts come from the library's catalogue, the same for every block.
    ASSERT_TRUE(library.load(QStringLiteral(PLUGIN_GUI_TRANSLATIONS "/ext_gui_de.qm")));
    QCoreApplication::installTranslator(&library);
  }
  // Taken out again so that German texts do not leak into tests that follow.
  void TearDown() override { QCoreApplication::removeTranslator(&library); }

  PortHost sim;
  plugin_test::RecordingGuiUnitCallback gui;
  std::vector<Call> journal;
  QTranslator german;
  QTranslator library;
  UnitDelegate delegate{&sim, &gui};
};

TEST_F(VariableInputOutputDialogTest, TypingACountShowsThatManyPortsInOneUndoStep) {
  VariableInputDialog dialog(delegate, names("s", 10), 1);
  dialog.translate();
  EXPECT_EQ(delegate.inputDepths().size(), 10u);
  EXPECT_EQ(delegate.inputDepths().at("s7"), 1u);
  auto* count = dialog.findChild<QSpinBox*>();
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->minimum(), 1);
  EXPECT_EQ(count->maximum(), 10);
  EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QString::fromUtf8("Anzahl der Eingänge:"));

  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, 5000));
  // Drops the calls made while the dialog was built and shown.
  journal.clear();
  count->setFocus();
  // With the old number selected, typing 3 replaces it instead of extending it.
  count->selectAll();
  QTest::keyClicks(count, "3");
  QTest::keyClick(count, Qt::Key_Return);
  std::vector<std::string> expected = {"beginTransaction Anzahl der Eingänge ändern"};
  // The ten ports are each written, changed or not: s1 to s3 visible, s4 to s10 hidden.
  for (int i = 1; i <= 10; ++i) {
    expected.push_back("setInputProperty s" + std::to_string(i) + " visible" + (i <= 3 ? " true" : " false"));
  }
  expected.push_back("endTransaction");
  EXPECT_EQ(lines(journal), expected);
  // The picture is saved for viewing and not compared; a failed save does not fail the test.
  QDir().mkpath(PLUGIN_GUI_TEST_ARTEFACTS);
  dialog.grab().save(PLUGIN_GUI_TEST_ARTEFACTS "/variable_input_dialog.png");
}

TEST_F(VariableInputOutputDialogTest, ARefreshCountsTheLeadingVisiblePortsWithoutWriting) {
  sim.visible = {{"s1", Variant(true)}, {"s2", Variant(true)}, {"s3", Variant(false)}, {"s4", Variant(true)}};
  VariableInputDialog dialog(delegate, names("s", 4), 0);
  auto* count = dialog.findChild<QSpinBox*>();
  // Counting stops at the first hidden port: s1 and s2 count, s3 ends the run, so the visible s4
  // is ignored.
  EXPECT_EQ(count->value(), 2);
  sim.visible["s3"] = Variant(std::string("unknown kind")); // not a truth value: hidden
  sim.visible["s2"] = Variant();                            // unknown property: hidden
  journal.clear();
  dialog.update(UnitHistoryBundle());
  // Now s2 is empty and ends the run after s1.
  EXPECT_EQ(count->value(), 1);
  // The refresh changes the spin box too, and that change must not be written back as an edit of
  // the user.
  EXPECT_EQ(lines(journal), std::vector<std::string>{});
}

TEST_F(VariableInputOutputDialogTest, AnOutputsOnlyDialogHasTheOutputsRowAlone) {
  VariableOutputDialog dialog(delegate, names("o", 3), 1);
  dialog.translate();
  const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0]->text(), QString::fromUtf8("Anzahl der Ausgänge:"));
  auto* layout = qobject_cast<QGridLayout*>(dialog.layout());
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->rowCount(), 1);
  EXPECT_EQ(dialog.findChildren<QSpinBox*>().size(), 1);
  EXPECT_TRUE(delegate.inputDepths().empty());
  EXPECT_EQ(delegate.outputDepths().size(), 3u);

  journal.clear();
  // Unlike a refresh, setting the box counts as an edit, so the writes follow at once.
  dialog.findChild<QSpinBox*>()->setValue(2);
  EXPECT_EQ(lines(journal), (std::vector<std::string>{
                                "beginTransaction Anzahl der Ausgänge ändern",
                                "setOutputProperty o1 visible true", "setOutputProperty o2 visible true",
                                "setOutputProperty o3 visible false", "endTransaction"}));
}

TEST_F(VariableInputOutputDialogTest, AMinimumNotBelowTheNumberOfNamesIsRefused) {
  // Three names allow at most three ports, so a minimum of 3 leaves nothing to choose. The dialog
  // then registers no inputs and its spin box writes nothing.
  VariableInputDialog dialog(delegate, names("s", 3), 3);
  auto* count = dialog.findChild<QSpinBox*>();
  ASSERT_NE(count, nullptr);
  EXPECT_LE(count->minimum(), count->maximum());
  EXPECT_TRUE(delegate.inputDepths().empty());
  journal.clear();
  count->setValue(1);
  EXPECT_EQ(lines(journal), std::vector<std::string>{});
}

} // namespace
