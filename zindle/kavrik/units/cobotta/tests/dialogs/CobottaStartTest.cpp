// The program-start block's dialog on a fake editor, offscreen: the choice filled from the device's
// program list without writing, a user's pick (the shown entry included) written to "name",
// refreshes that move the choice without writing, and a block without device.
#include <string>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "CobottaStart.h"
#include "DialogHarness.h"
#include "FakeDeviceCallback.h"
#include "ProgramList.h"

namespace {

using blocktest::DialogHarness;
using kavrik::units::cobotta::splitProgramList;
using kavrik::units::cobotta::dialog::CobottaStart;
typedef tyk::core::variant::Variant Variant;

/// The block's device: only its program list matters.
class ArmDevice : public plugin_test::FakeDeviceCallback {
public:
  // Any other variable name gets an empty variant, so a dialog that asked for the wrong name would
  // show no programs.
  Variant readConfigVariable(const char* name) const override {
    return std::string(name) == "cobotta_programlist" ? Variant(programList) : Variant();
  }
  // Public, so that a test can change the list between two reads of the same dialog.
  std::string programList;
};

// Copies the entries in the order shown, so that one comparison covers count, texts and order.
QStringList entries(const QComboBox& choice) {
  QStringList texts;
  for (int i = 0; i < choice.count(); ++i) {
    texts << choice.itemText(i);
  }
  return texts;
}

struct ListCase {
  const char* name;
  QString text;
  QStringList programs;
};

// Joins numbered names with the list's separator: a count of 3 gives "program0;program1;program2".
QString manyNames(int count) {
  QStringList names;
  for (int i = 0; i < count; ++i) {
    names << QStringLiteral("program%1").arg(i);
  }
  return names.join(QLatin1Char(';'));
}

// Only parts of zero length are dropped. The last case keeps blanks, a tab and markup, so " a "
// must not be trimmed to "a".
const ListCase listCases[] = {
    {"Empty", "", {}},
    {"Separators", ";;;", {}},
    {"One", "pick", {"pick"}},
    {"Leading", ";a;b", {"a", "b"}},
    {"Trailing", "a;b;", {"a", "b"}},
    {"Doubled", "a;;b;;;c", {"a", "b", "c"}},
    {"BlanksAndMarkupKept", " a ;<b>x</b>;\t", {" a ", "<b>x</b>", "\t"}},
};

class ProgramListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(ProgramListTest, KeepsTheNonEmptyNamesInOrder) { EXPECT_EQ(splitProgramList(GetParam().text), GetParam().programs); }

// The case name becomes part of the test's name, so it must be unique and contain no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Lists, ProgramListTest, ::testing::ValuesIn(listCases),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

// Checks long lists and long names: the first and last of 10000 names, then one name of 1 << 20,
// that is 1048576, characters between separators.
TEST(ProgramListTest, TenThousandNamesAndAMebibyteOfText) {
  const QStringList many = splitProgramList(manyNames(10000));
  ASSERT_EQ(many.size(), 10000);
  EXPECT_EQ(many.front(), "program0");
  EXPECT_EQ(many.back(), "program9999");
  const QString mebibyte(1 << 20, QLatin1Char('n'));
  EXPECT_EQ(splitProgramList(";" + mebibyte + ";;x"), (QStringList{mebibyte, "x"}));
}

// Gives each test a device with three programs and a stored name. The dialogs are locals of the
// tests, so they are destroyed before the harness and the device they use.
class CobottaStartTest : public ::testing::Test {
protected:
  // Everything is set before a test builds its dialog, because the dialog is expected to show the
  // list and the name without a refresh.
  CobottaStartTest() {
    harness.host().deviceCallback = &device;
    device.programList = "home;pick;place";
    harness.host().inputs["name"] = Variant(std::string("pick"));
  }
  // Finds the widget by its object name, so renaming it in the dialog makes this return null.
  QComboBox* choice(CobottaStart& d) { return d.findChild<QComboBox*>("programs"); }
  QLabel* nameLabel(CobottaStart& d) { return d.findChild<QLabel*>("name"); }
  /// Picks the entry as a person does: opens the list, moves to it and presses Return.
  void pick(CobottaStart& dialog, int index) {
    QComboBox* const box = choice(dialog);
    box->setFocus();
    // Home gives a known starting point, entry 0, and each Down moves one entry on; index 1 is
    // therefore Home and one Down.
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i) {
      QTest::keyClick(box, Qt::Key_Down);
    }
  }

  DialogHarness harness;
  ArmDevice device;
};

// The list comes from the device and the label from the block's input; neither may cause a write
// while the dialog opens.
TEST_F(CobottaStartTest, OpensWithTheDevicesProgramsAndTheStoredNameWritingNothing) {
  CobottaStart dialog(harness.delegate());
  dialog.translate();
  EXPECT_EQ(entries(*choice(dialog)), (QStringList{"home", "pick", "place"}));
  EXPECT_EQ(nameLabel(dialog)->text(), "pick");
  EXPECT_EQ(dialog.findChild<QPushButton*>("updateButton")->text(), "Update list");
  EXPECT_EQ(dialog.findChild<QLabel*>("caption")->text(), "Current program:");
  EXPECT_TRUE(harness.writtenInputNames().empty());
  dialog.resize(320, 140);
  EXPECT_TRUE(DialogHarness::screenshot(dialog, BLOCK_DIALOG_ARTEFACTS, "CobottaStart"));
}

TEST_F(CobottaStartTest, APickWritesTheNameAndSetsTheLabelAlsoForTheShownEntry) {
  CobottaStart dialog(harness.delegate());
  QComboBox* const box = choice(dialog);
  // Emitting the signal does not move the combo box, so the label and the written name must come
  // from the index passed: 2 is "place".
  box->activated(2);
  EXPECT_EQ(nameLabel(dialog)->text(), "place");
  ASSERT_EQ(harness.writtenInputs().size(), 1u);
  EXPECT_EQ(harness.writtenInputs()[0].first, "name");
  // The name must be stored as a std::string and not as a Qt string.
  EXPECT_EQ(harness.writtenInputs()[0].second.type(), typeid(std::string));
  EXPECT_EQ(harness.writtenInputs()[0].second.toString(), "place");
  // The entry already shown, picked again, is written again.
  box->setCurrentIndex(2);
  // Now the index equals the current one. A handler that listened for index changes instead of
  // activation would miss this pick.
  box->activated(2);
  EXPECT_EQ(harness.writtenInputNames(), (std::vector<std::string>{"name", "name"}));
}

TEST_F(CobottaStartTest, KeysOnTheChoiceArePicks) {
  CobottaStart dialog(harness.delegate());
  dialog.show();
  pick(dialog, 1);
  // The label would read "pick" from the stored name anyway, so the written value below is the
  // real proof.
  EXPECT_EQ(nameLabel(dialog)->text(), "pick");
  ASSERT_FALSE(harness.writtenInputs().empty());
  // Moving through the list may write more than once, so only the last write is compared.
  EXPECT_EQ(harness.writtenInputs().back().second.toString(), "pick");
}

// A refresh moves the choice to "place" while the label keeps "pick", the name it took when the
// dialog was built.
TEST_F(CobottaStartTest, ARefreshMovesTheChoiceWithoutWriting) {
  CobottaStart dialog(harness.delegate());
  harness.update(dialog, {{"name", Variant(std::string("place"))}}, {}, {});
  EXPECT_EQ(choice(dialog)->currentText(), "place");
  EXPECT_EQ(nameLabel(dialog)->text(), "pick");
  // An empty value must not clear the choice, which stays at "place".
  harness.update(dialog, {{"name", Variant()}}, {}, {});
  EXPECT_EQ(choice(dialog)->currentText(), "place");
  EXPECT_TRUE(harness.writtenInputNames().empty());
}

TEST_F(CobottaStartTest, UpdateListRereadsTheDeviceWithoutWriting) {
  CobottaStart dialog(harness.delegate());
  dialog.translate();
  device.programList = ";;weld;;paint;";
  // The click also covers the connection from the button to the slot; the second reread calls the
  // slot directly.
  QTest::mouseClick(dialog.findChild<QPushButton*>("updateButton"), Qt::LeftButton);
  // The old entries must be gone, so a reread replaces the list and does not append to it.
  EXPECT_EQ(entries(*choice(dialog)), (QStringList{"weld", "paint"}));
  device.programList = manyNames(10000).toStdString();
  dialog.updateList();
  EXPECT_EQ(choice(dialog)->count(), 10000);
  EXPECT_EQ(choice(dialog)->itemText(9999), "program9999");
  EXPECT_TRUE(harness.writtenInputNames().empty());
}

TEST_F(CobottaStartTest, WithoutDeviceTheListStays) {
  CobottaStart dialog(harness.delegate());
  // The device is removed only after the dialog has filled its list, so the three entries must
  // survive the reread.
  harness.host().deviceCallback = nullptr;
  dialog.updateList();
  EXPECT_EQ(entries(*choice(dialog)), (QStringList{"home", "pick", "place"}));

  // This harness never gets a device, so the dialog starts with an empty list and a reread leaves
  // it empty.
  DialogHarness lone;
  CobottaStart empty(lone.delegate());
  EXPECT_EQ(choice(empty)->count(), 0);
  empty.updateList();
  EXPECT_EQ(choice(empty)->count(), 0);
  EXPECT_TRUE(lone.writtenInputNames().empty());
}

} // namespace
