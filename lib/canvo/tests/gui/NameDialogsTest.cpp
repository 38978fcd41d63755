// The three name dialogs: their pictures, the OK rule over the validator, the preset and selected
// text, the type list of the create-variable dialog and the fixed size.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTest>

#include <gtest/gtest.h>

#include "canvo/gui/CreateVariableDialog.h"
#include "canvo/gui/LockDialog.h"
#include "canvo/gui/RenameDialog.h"

namespace {

// Searches all descendants by type, so the dialog needs a button box with an OK button; without
// one the call goes through a null pointer.
QPushButton* ok(QWidget* dialog) {
  return dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

// Compares the pixels of both icons drawn at 16 by 16. A misspelt resource gives a null image,
// which would equal the null image of a dialog without an icon, so a null expectation counts as a
// failure.
bool hasIcon(QWidget* dialog, const char* resource) {
  const QImage expected = QIcon(QString::fromLatin1(resource)).pixmap(16, 16).toImage();
  return !expected.isNull() && dialog->windowIcon().pixmap(16, 16).toImage() == expected;
}

// Accepts one or more lower-case letters.
QValidator* letters() { return new QRegularExpressionValidator(QRegularExpression("[a-z]+")); }

} // namespace

TEST(NameDialogsTest, CreateVariableDialogOffersTheFourTypesAndFollowsItsValidator) {
  canvo::gui::CreateVariableDialog free(nullptr, nullptr);
  EXPECT_TRUE(ok(&free)->isEnabled()) << "without a validator OK is enabled, also for an empty name";
  EXPECT_TRUE(free.windowTitle().isEmpty());
  EXPECT_TRUE(hasIcon(&free, ":/canvo_lib/icons/rename_program16.png"));
  auto* const types = free.findChild<QComboBox*>();
  ASSERT_EQ(4, types->count());
  EXPECT_EQ("float", types->itemText(0).toStdString());
  EXPECT_EQ("pose", types->itemText(1).toStdString());
  EXPECT_EQ("string", types->itemText(2).toStdString());
  EXPECT_EQ("floatvector", types->itemText(3).toStdString());
  EXPECT_EQ("float", free.type().toStdString());
  // Equal minimum and maximum sizes are how Qt expresses a fixed size.
  EXPECT_EQ(free.minimumSize(), free.maximumSize()) << "a fixed size";

  // An empty text is only Intermediate for the pattern [a-z]+, so OK has to ask for Acceptable and
  // not merely for "not invalid".
  canvo::gui::CreateVariableDialog checked(nullptr, letters());
  EXPECT_FALSE(ok(&checked)->isEnabled()) << "the validator refuses the empty name";
  QLineEdit* const name = checked.findChild<QLineEdit*>();
  // Real key events, one for each letter, so the button has to follow the text as it changes.
  QTest::keyClicks(name, "abc");
  EXPECT_TRUE(ok(&checked)->isEnabled());
  EXPECT_EQ("abc", checked.name().toStdString());
}

TEST(NameDialogsTest, RenameAndLockDialogsShowThePresetSelectedAndTheirPictures) {
  canvo::gui::RenameDialog rename(nullptr, false, "abc", letters());
  QLineEdit* const name = rename.findChild<QLineEdit*>();
  EXPECT_EQ("abc", name->text().toStdString());
  EXPECT_EQ("abc", name->selectedText().toStdString()) << "the whole text is selected";
  EXPECT_TRUE(ok(&rename)->isEnabled());
  EXPECT_TRUE(hasIcon(&rename, ":/canvo_lib/icons/rename_program16.png"));
  // Clearing goes back to the Intermediate state, so an OK enabled for the preset has to be
  // disabled again.
  name->clear();
  EXPECT_FALSE(ok(&rename)->isEnabled());
  // No match can begin with "9", so the validator calls it Invalid. Only the button is checked,
  // not whether the character stays in the field.
  QTest::keyClicks(name, "9");
  EXPECT_FALSE(ok(&rename)->isEnabled()) << "an unacceptable character is refused";

  // The second argument selects the picture: true gives the new-program icon, false the rename
  // icon above.
  canvo::gui::RenameDialog fresh(nullptr, true, QString(), letters());
  EXPECT_TRUE(hasIcon(&fresh, ":/canvo_lib/icons/newprogram16.png"));
  EXPECT_FALSE(ok(&fresh)->isEnabled());

  // Icon, OK rule, name and fixed size must be the same for both values of the flag.
  for (const bool flag : {false, true}) {
    canvo::gui::LockDialog lock(nullptr, flag, "abc", letters());
    EXPECT_TRUE(hasIcon(&lock, ":/canvo_lib/icons/lock.png")) << flag;
    EXPECT_TRUE(ok(&lock)->isEnabled());
    EXPECT_EQ("abc", lock.name().toStdString());
    EXPECT_EQ(lock.minimumSize(), lock.maximumSize());
  }

  // The preset has a digit and a space, which letters() would refuse, so an enabled OK shows that
  // nothing is checked.
  canvo::gui::RenameDialog unchecked(nullptr, false, "9 x", nullptr);
  EXPECT_TRUE(ok(&unchecked)->isEnabled()) << "no validator: any name";
}
