// The PDF / PostScript options dialog on the offscreen platform: entries, defaults, enabled states,
// what OK stores and Cancel does not, and the two kinds of export keeping separate choices.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include "canvo/project/exportdialogs/PdfPsExportDialog.h"

using canvo::project::exportdialogs::PdfPsExportDialog;

namespace {

// The dialog's argument chooses the group: true stands for the project group, false for the
// program group.
const QString ProjectGroup = QStringLiteral("Export/ProjectToPdfPs");
const QString ProgramGroup = QStringLiteral("Export/ProgramToPdfPs");

// QSettings outlives a dialog and the test process, so both groups are removed before and after a
// test. Values left behind would break the tests that expect defaults or an exact list of keys.
class PdfPsExportDialogTest : public ::testing::Test {
protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  static void clear() {
    QSettings settings;
    settings.remove(ProjectGroup);
    settings.remove(ProgramGroup);
  }
  static QVariant stored(const QString& group, const QString& key) {
    // A short-lived QSettings is enough here and in store(): objects for the same settings in one
    // process see each other's changes at once.
    return QSettings().value(group + QLatin1Char('/') + key);
  }
  static void store(const QString& group, const QString& key, const QVariant& value) {
    QSettings().setValue(group + QLatin1Char('/') + key, value);
  }
  static QStringList keys(const QString& group) {
    QSettings settings;
    // Inside the group allKeys() gives names without the group, such as "resolution".
    settings.beginGroup(group);
    return settings.allKeys();
  }

  // The dialog's controls, found by object name. findChild gives null for a name that does not
  // exist, which the first test asserts against. The pointers belong to the dialog, so a Widgets
  // object must not be used after its dialog is gone.
  struct Widgets {
    explicit Widgets(PdfPsExportDialog& dialog)
        : resolution(dialog.findChild<QComboBox*>(QStringLiteral("resChoice"))),
          user(dialog.findChild<QSpinBox*>(QStringLiteral("userResolution"))),
          paper(dialog.findChild<QComboBox*>(QStringLiteral("paperSizeChoice"))),
          fullPage(dialog.findChild<QCheckBox*>(QStringLiteral("fullPage"))),
          buttons(dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttons"))) {}
    QComboBox* resolution;
    QSpinBox* user;
    QComboBox* paper;
    QCheckBox* fullPage;
    QDialogButtonBox* buttons;
    void ok() const { QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton); }
    void cancel() const { QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton); }
    // Clears the field and types the digits as a user would, so the value passes through the spin
    // box's own input checks. The field has to be enabled first, by choosing entry 4, because a
    // disabled widget ignores keys.
    void typeUser(int value) const {
      user->selectAll();
      QTest::keyClick(user, Qt::Key_Backspace);
      QTest::keyClicks(user, QString::number(value));
    }
  };

  // Joins text and data of the entries in their order: "A4=0" is the entry "A4" with the data 0.
  // One comparison thus covers wording, stored number and order.
  static QStringList texts(const QComboBox* box) {
    QStringList found;
    for (int i = 0; i < box->count(); ++i) {
      found << box->itemText(i) + QLatin1Char('=') + box->itemData(i).toString();
    }
    return found;
  }
};

TEST_F(PdfPsExportDialogTest, ShowsItsEntriesTitleAndHelp) {
  for (const bool project : {true, false}) {
    PdfPsExportDialog dialog(project);
    Widgets w(dialog);
    ASSERT_TRUE(w.resolution && w.user && w.paper && w.fullPage && w.buttons);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("PDF / PostScript export"));
    EXPECT_EQ(texts(w.resolution),
              QStringList({"72=72", "150=150", "300=300", "600=600", "User defined:=0"}));
    QStringList papers{"A3=8", "A4=0", "Legal=3", "Letter=2"};
    // The entry with the data 30 exists for the program export alone, which is why later tests
    // treat 30 differently for the two kinds.
    if (!project) {
      papers << "Adjusted=30";
    }
    EXPECT_EQ(texts(w.paper), papers);
    EXPECT_EQ(w.user->minimum(), 1);
    EXPECT_EQ(w.user->maximum(), 1200);
    EXPECT_EQ(w.fullPage->text(), QStringLiteral("Full page"));
    QStringList groups;
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
      groups << group->title() + QLatin1Char(':') + group->whatsThis();
    }
    EXPECT_EQ(groups,
              QStringList({"Resolution (DPI):Choose resolution here", "Paper size:Choose paper size here"}));
    EXPECT_EQ(w.resolution->whatsThis(), QStringLiteral("Choose resolution here"));
    EXPECT_EQ(w.user->whatsThis(), QStringLiteral("Use this to specify a special resolution"));
    EXPECT_EQ(w.paper->whatsThis(), QStringLiteral("Choose paper size here"));
  }
}

TEST_F(PdfPsExportDialogTest, EmptySettingsGiveTheDefaultsOfEachKind) {
  PdfPsExportDialog project(true);
  Widgets p(project);
  EXPECT_EQ(p.resolution->currentText(), QStringLiteral("300"));
  EXPECT_EQ(p.user->value(), 100);
  EXPECT_FALSE(p.user->isEnabled());
  EXPECT_EQ(p.paper->currentText(), QStringLiteral("A4"));
  EXPECT_FALSE(p.fullPage->isChecked());
  EXPECT_TRUE(p.fullPage->isEnabled());
  EXPECT_EQ(project.resolution(), 300);
  EXPECT_EQ(project.paperSize(), 0);

  PdfPsExportDialog program(false);
  Widgets g(program);
  EXPECT_EQ(g.paper->currentText(), QStringLiteral("Adjusted"));
  EXPECT_TRUE(g.fullPage->isChecked());
  // With "Adjusted" chosen the box is ticked and locked, while A4 in the project dialog leaves it
  // free.
  EXPECT_FALSE(g.fullPage->isEnabled());
  EXPECT_EQ(program.paperSize(), 30);
}

TEST_F(PdfPsExportDialogTest, UserDefinedResolutionIsStoredAndComesBack) {
  {
    // The block destroys the first dialog before the second is built, so the second can know the
    // value only from the settings.
    PdfPsExportDialog dialog(false);
    Widgets w(dialog);
    w.resolution->setCurrentIndex(4);
    EXPECT_TRUE(w.user->isEnabled());
    w.typeUser(250);
    EXPECT_EQ(dialog.resolution(), 250);
    w.ok();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  // The stored resolution is the effective 250, not the 0 that is the data of the "User defined:"
  // entry.
  EXPECT_EQ(stored(ProgramGroup, "resolution").toInt(), 250);
  EXPECT_EQ(stored(ProgramGroup, "userresolution").toInt(), 250);
  EXPECT_EQ(stored(ProgramGroup, "paperSize").toInt(), 30);
  EXPECT_TRUE(stored(ProgramGroup, "fullpage").toBool());
  EXPECT_EQ(stored(ProgramGroup, "windowPosition").type(), QVariant::Point);
  EXPECT_TRUE(keys(ProjectGroup).isEmpty()) << "the project export keeps its own choices";

  PdfPsExportDialog again(false);
  Widgets w(again);
  // No entry has the data 250, so the dialog falls back to the user defined entry and fills the
  // spin box.
  EXPECT_EQ(w.resolution->currentText(), QStringLiteral("User defined:"));
  EXPECT_EQ(w.user->value(), 250);
  EXPECT_TRUE(w.user->isEnabled());
  PdfPsExportDialog project(true);
  EXPECT_EQ(project.resolution(), 300);
}

TEST_F(PdfPsExportDialogTest, UserDefinedValueOfAnEntryReopensOnThatEntry) {
  {
    PdfPsExportDialog dialog(true);
    Widgets w(dialog);
    w.resolution->setCurrentIndex(4);
    // 300 is also the data of a fixed entry. The settings hold just the number, so reopening finds
    // that entry and the spin box is disabled again.
    w.typeUser(300);
    w.ok();
  }
  EXPECT_EQ(stored(ProjectGroup, "resolution").toInt(), 300);
  PdfPsExportDialog again(true);
  Widgets w(again);
  EXPECT_EQ(w.resolution->currentText(), QStringLiteral("300"));
  EXPECT_FALSE(w.user->isEnabled());
}

TEST_F(PdfPsExportDialogTest, CancelStoresNothing) {
  // One value stored beforehand shows both halves of the rule: Cancel must neither change it nor
  // add another key, such as the paper size or the window position.
  store(ProjectGroup, "resolution", 150);
  PdfPsExportDialog dialog(true);
  Widgets w(dialog);
  w.resolution->setCurrentIndex(3);
  w.paper->setCurrentIndex(0);
  dialog.move(40, 50);
  w.cancel();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(keys(ProjectGroup), QStringList{QStringLiteral("resolution")});
  EXPECT_EQ(stored(ProjectGroup, "resolution").toInt(), 150);
}

TEST_F(PdfPsExportDialogTest, StoredPositionMovesTheDialog) {
  store(ProgramGroup, "windowPosition", QPoint(123, 45));
  PdfPsExportDialog dialog(false);
  EXPECT_EQ(dialog.pos(), QPoint(123, 45));
}

TEST_F(PdfPsExportDialogTest, AdjustedStoredForAProjectLeavesNoEntryAndReadsAsA4) {
  // The project dialog has no entry with the data 30. The box is then left without a selection,
  // index -1, and paperSize() answers 0, the number of A4.
  store(ProjectGroup, "paperSize", 30);
  PdfPsExportDialog dialog(true);
  Widgets w(dialog);
  EXPECT_EQ(w.paper->currentIndex(), -1);
  EXPECT_EQ(dialog.paperSize(), 0);
}

TEST_F(PdfPsExportDialogTest, UnknownValuesFallBack) {
  // Neither number belongs to an entry: 5000 leads to the user defined entry at index 4, and paper
  // size 5 to the one with the data 30.
  store(ProgramGroup, "resolution", 5000);
  store(ProgramGroup, "paperSize", 5);
  PdfPsExportDialog dialog(false);
  Widgets w(dialog);
  EXPECT_EQ(w.resolution->currentIndex(), 4);
  EXPECT_EQ(dialog.paperSize(), 30) << "an unknown page size chooses the fifth entry";
  // The stored user resolution is set after the resolution, and is clamped.
  EXPECT_EQ(w.user->value(), 100);
  // Set on the open dialog, 5000 does reach the spin box, whose maximum cuts it to 1200.
  dialog.setResolution(5000);
  EXPECT_EQ(dialog.resolution(), 1200);
}

TEST_F(PdfPsExportDialogTest, LetterAfterAdjustedEnablesFullPageAndKeepsItTicked) {
  PdfPsExportDialog dialog(false);
  Widgets w(dialog);
  ASSERT_EQ(dialog.paperSize(), 30);
  // Leaving the adjusted size unlocks the box but does not restore an earlier tick state.
  dialog.setPaperSize(2);
  EXPECT_EQ(w.paper->currentText(), QStringLiteral("Letter"));
  EXPECT_TRUE(w.fullPage->isEnabled());
  EXPECT_TRUE(w.fullPage->isChecked());
  QTest::mouseClick(w.fullPage, Qt::LeftButton);
  EXPECT_FALSE(dialog.fullPage());
  // Going back ticks the box again even though the user has just cleared it.
  dialog.setPaperSize(30);
  EXPECT_TRUE(dialog.fullPage());
  EXPECT_FALSE(w.fullPage->isEnabled());
}

} // namespace
