// The project password dialog over the active project, driven by typing as a person would.
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sfc/model/Model.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/Model.h"
#include "vantel/ProtectDialog.h"

namespace {

// The status texts are compared as whole strings with the dialog's label, so rewording the label
// breaks each test that reads it.
const char* const Unprotected = "The project is unprotected.";
const char* const Entered = "The project is protected. Password already successfully entered.";
const char* const Locked = "The project is protected. Enter password to edit protection settings.";

class ProtectDialogTest : public ::testing::Test {
protected:
  // The dialog is constructed without a project argument, so the tests rely on the newly created
  // project being the Manager's active one.
  void SetUp() override { project = canvo::project::Manager::singleton()->createNewProject(); }

  void TearDown() override {
    // The QPointer is null if the project has already been destroyed, and deleting null does
    // nothing.
    delete project;
    canvo::project::Manager::singleton()->setActiveProject(nullptr);
  }

  /// A project protected with the password that was never entered since it was opened.
  void lockWith(const QString& password) {
    // A password that was just set counts as entered. The failed check on the next line is what
    // locks the project: for "Secret" it tries "Secretx", which cannot match.
    project->setPassword(password);
    ASSERT_FALSE(project->validatePassword(password + QStringLiteral("x")));
  }

  /// A shown dialog, as the protect command runs it.
  std::unique_ptr<ProtectDialog> open() {
    auto dialog = std::make_unique<ProtectDialog>();
    dialog->show();
    // Focus and clicks need a window on the screen, so the helper waits for it. EXPECT is used
    // because ASSERT cannot return from a function that has a return value.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    return dialog;
  }

  /// Key presses with the characters as their text, so that letters beyond ASCII arrive as well.
  static void type(QLineEdit* edit, const QString& text) {
    // Calling this again for the same field keeps its text, so a second call continues the entry
    // where the first one stopped.
    edit->setFocus();
    for (const QChar c : text) {
      // QLineEdit inserts the text that the event carries, so the key code need not match the
      // character. Click sends both the press and the release.
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }

  static QPushButton* ok(const ProtectDialog& dialog) {
    return dialog.buttonBox->button(QDialogButtonBox::Ok);
  }
  // Reads the colour from the palette, not from the screen; the retype test grabs the widget as
  // well to prove that the colour is painted.
  static QColor retypeBase(const ProtectDialog& dialog) {
    return dialog.retypeEdit->palette().color(QPalette::Base);
  }

  // A QPointer becomes null by itself when the project is destroyed, which TearDown relies on.
  QPointer<canvo::project::Project> project;
};

struct StateCase {
  const char* name;
  bool password;
  // Read only when password is true; without a password there is nothing to validate.
  bool validated;
  const char* status;
  bool passwordEditEnabled;
  // One expectation for three widgets: the group box, the remove button and the new password
  // field.
  bool groupEnabled;
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the bytes of the struct.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class ProtectDialogStateTest : public ProtectDialogTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ProtectDialogStateTest, ShowsTheProjectsProtectionState) {
  const StateCase& c = GetParam();
  if (c.password) {
    project->setPassword(QStringLiteral("secret"));
    // The return value does not matter here. The call is made for its effect on the project: a
    // right password leaves it entered, a wrong one leaves it locked.
    project->validatePassword(c.validated ? QStringLiteral("secret") : QStringLiteral("wrong"));
  }
  const auto dialog = open();
  EXPECT_EQ(c.status, dialog->statusLabel->text().toStdString());
  EXPECT_EQ(c.passwordEditEnabled, dialog->passwordEdit->isEnabled());
  EXPECT_EQ(c.groupEnabled, dialog->changePasswordGroup->isEnabled());
  EXPECT_EQ(c.groupEnabled, dialog->clearPasswordButton->isEnabled());
  EXPECT_EQ(c.groupEnabled, dialog->newEdit->isEnabled());
  EXPECT_TRUE(dialog->windowTitle().isEmpty() || dialog->windowTitle() == QCoreApplication::applicationName())
      << "the caller names the dialog";
}

// The password field and the group are never enabled together: a locked project takes only the
// password, the other two states only a change.
INSTANTIATE_TEST_SUITE_P(States, ProtectDialogStateTest,
                         ::testing::Values(StateCase{"NoPassword", false, false, Unprotected, false, true},
                                           StateCase{"PasswordEntered", true, true, Entered, false, true},
                                           StateCase{"PasswordNotEntered", true, false, Locked, true, false}),
                         [](const ::testing::TestParamInfo<StateCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and they must be unique within the suite.
                           return std::string(info.param.name);
                         });

TEST_F(ProtectDialogTest, NoFieldShowsThePassword) {
  const auto dialog = open();
  for (QLineEdit* edit : {dialog->passwordEdit, dialog->newEdit, dialog->retypeEdit}) {
    EXPECT_EQ(QLineEdit::Password, edit->echoMode());
  }
  EXPECT_EQ(QStringLiteral("Change password"), dialog->changePasswordGroup->title());
  EXPECT_EQ(QStringLiteral("Remove password protection"), dialog->clearPasswordButton->text());
  // OK is the single button, so the dialog has no Cancel in its button box.
  EXPECT_EQ(1, dialog->buttonBox->buttons().size());
}

// Colour and OK are separate expectations because they differ when the new field is empty: the
// retype field is red, yet OK can be pressed.
struct RetypeCase {
  const char* name;
  const char* newText;
  const char* retype;
  bool green;
  bool okEnabled;
  // Whether the project has a password at the end, after OK was pressed if it could be.
  bool passwordSet;
};

void PrintTo(const RetypeCase& c, std::ostream* os) { *os << c.name; }

class ProtectDialogRetypeTest : public ProtectDialogTest, public ::testing::WithParamInterface<RetypeCase> {};

// The retype field turns green only for an exact, non-empty match; OK takes only such a pair and
// cannot be pressed while a typed new password is not confirmed.
TEST_P(ProtectDialogRetypeTest, OkTakesOnlyAConfirmedNewPassword) {
  const RetypeCase& c = GetParam();
  const auto dialog = open();
  // The new field must come first: finishing an edit there empties the retype field, so the
  // opposite order would lose the retyped text.
  type(dialog->newEdit, QString::fromUtf8(c.newText));
  type(dialog->retypeEdit, QString::fromUtf8(c.retype));
  EXPECT_EQ(c.green ? QColor(Qt::green) : QColor(Qt::red), retypeBase(*dialog));
  // The text colour is checked too, because the background is replaced and the text has to stay
  // readable on red and on green.
  EXPECT_EQ(QColor(Qt::black), dialog->retypeEdit->palette().color(QPalette::Text));
  // A fresh QLineEdit supplies the expected background, so the test does not depend on the style's
  // colours. Naming the Active group on both sides keeps the window's focus out of the comparison.
  EXPECT_EQ(QLineEdit().palette().color(QPalette::Active, QPalette::Base),
            dialog->newEdit->palette().color(QPalette::Active, QPalette::Base))
      << "only the retype field is coloured";
  const QImage grab = dialog->retypeEdit->grab().toImage();
  // The sample lies 4 pixels from the right edge at half height, clear of the frame and of the
  // short text at the left. In a grab of 200 by 20 it would be the pixel (196, 10).
  EXPECT_EQ((c.green ? QColor(Qt::green) : QColor(Qt::red)).rgb(),
            grab.pixelColor(grab.width() - 4, grab.height() / 2).rgb())
      << "the colour is what the person sees";
  EXPECT_EQ(c.okEnabled, ok(*dialog)->isEnabled());

  if (c.okEnabled) {
    QTest::mouseClick(ok(*dialog), Qt::LeftButton);
    EXPECT_EQ(QDialog::Accepted, dialog->result());
  }
  EXPECT_EQ(c.passwordSet, project->hasPassword());
  if (c.passwordSet) {
    // This must be read before the checks below, since a failed validation makes the project count
    // as locked again.
    EXPECT_TRUE(project->passwordValidated());
    EXPECT_TRUE(project->validatePassword(QString::fromUtf8(c.retype)));
    // The upper-case form "S3CRET" must fail for "s3cret", which shows that letter case counts in
    // the stored password too.
    EXPECT_FALSE(project->validatePassword(QString::fromUtf8(c.retype).toUpper()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ProtectDialogRetypeTest,
    ::testing::Values(RetypeCase{"Same", "s3cret", "s3cret", true, true, true},
                      RetypeCase{"NonAscii", "p\xc3\xa4ss \xe2\x82\xac", "p\xc3\xa4ss \xe2\x82\xac", true,
                                 true, true},
                      RetypeCase{"RetypeEmpty", "s3cret", "", false, false, false},
                      RetypeCase{"BothEmpty", "", "", false, true, false},
                      RetypeCase{"OnlyRetype", "", "s3cret", false, true, false},
                      RetypeCase{"LetterCase", "Secret", "secret", false, false, false},
                      RetypeCase{"LeadingBlank", "secret", " secret", false, false, false},
                      RetypeCase{"TrailingBlank", "secret ", "secret", false, false, false}),
    [](const ::testing::TestParamInfo<RetypeCase>& info) { return std::string(info.param.name); });

// The two dialogs share nothing but the project, so what the second one shows must have been
// stored there by OK.
TEST_F(ProtectDialogTest, ANewPasswordIsRememberedAsEnteredWhenReopened) {
  {
    const auto dialog = open();
    EXPECT_EQ(QColor(Qt::red), retypeBase(*dialog)) << "an empty retype field is red";
    type(dialog->newEdit, QStringLiteral("s3cret"));
    // One letter short of "s3cret", so the field has to stay red until the next call adds the "t"
    // at the cursor.
    type(dialog->retypeEdit, QStringLiteral("s3cre"));
    EXPECT_EQ(QColor(Qt::red), retypeBase(*dialog));
    type(dialog->retypeEdit, QStringLiteral("t"));
    EXPECT_EQ(QColor(Qt::green), retypeBase(*dialog));
    QTest::mouseClick(ok(*dialog), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
  }
  const auto again = open();
  EXPECT_EQ(Entered, again->statusLabel->text().toStdString());
  EXPECT_TRUE(again->changePasswordGroup->isEnabled());
  EXPECT_TRUE(again->newEdit->text().isEmpty()) << "the dialog keeps nothing";
}

TEST_F(ProtectDialogTest, TheCorrectPasswordUnlocksTheGroupAndAWrongOneDoesNot) {
  lockWith(QStringLiteral("Secret"));
  const auto dialog = open();
  ASSERT_EQ(Locked, dialog->statusLabel->text().toStdString());

  // The three tries differ from "Secret" by letter case, a trailing blank and a leading blank, so
  // the entry may be neither trimmed nor case-folded.
  for (const QString& wrong :
       {QStringLiteral("secret"), QStringLiteral("Secret "), QStringLiteral(" Secret")}) {
    dialog->passwordEdit->clear();
    type(dialog->passwordEdit, wrong);
    // Return has to end the entry without pressing OK, which would close the dialog.
    QTest::keyClick(dialog->passwordEdit, Qt::Key_Return);
    EXPECT_EQ(Locked, dialog->statusLabel->text().toStdString()) << wrong.toStdString();
    EXPECT_FALSE(dialog->changePasswordGroup->isEnabled());
  }
  EXPECT_TRUE(dialog->isVisible()) << "a wrong password gives no message and keeps the dialog";

  dialog->passwordEdit->clear();
  type(dialog->passwordEdit, QStringLiteral("Secret"));
  QTest::keyClick(dialog->passwordEdit, Qt::Key_Return);
  EXPECT_EQ(Entered, dialog->statusLabel->text().toStdString());
  EXPECT_TRUE(dialog->changePasswordGroup->isEnabled());
  // Once the password is entered the field has no further use and is disabled, as in the
  // PasswordEntered state above.
  EXPECT_FALSE(dialog->passwordEdit->isEnabled());
  EXPECT_TRUE(dialog->isVisible()) << "Return finishes the entry; the dialog stays for the change";
  EXPECT_TRUE(project->passwordValidated());
}

TEST_F(ProtectDialogTest, LeavingThePasswordFieldAlsoChecksIt) {
  lockWith(QStringLiteral("Secret"));
  const auto dialog = open();
  type(dialog->passwordEdit, QStringLiteral("Secret"));
  // Tab moves the focus away, and a QLineEdit also finishes its edit on losing the focus.
  QTest::keyClick(dialog->passwordEdit, Qt::Key_Tab);
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->changePasswordGroup->isEnabled(); }, 5000));
}

TEST_F(ProtectDialogTest, ReturnInTheNewFieldsNeverRemovesTheProtection) {
  // No failed check follows, so the password counts as entered and the new fields can be typed in.
  project->setPassword(QStringLiteral("Secret"));
  const auto dialog = open();
  type(dialog->newEdit, QStringLiteral("other"));
  QTest::keyClick(dialog->newEdit, Qt::Key_Return);
  // "oth" does not confirm "other", so Return in either field must leave the old password in
  // force.
  type(dialog->retypeEdit, QStringLiteral("oth"));
  QTest::keyClick(dialog->retypeEdit, Qt::Key_Return);
  EXPECT_TRUE(project->hasPassword());
  EXPECT_TRUE(project->validatePassword(QStringLiteral("Secret")));
}

TEST_F(ProtectDialogTest, RemovingThePasswordUnprotectsEveryProgram) {
  project->setPassword(QStringLiteral("Secret"));
  const auto subprogram = project->sdfModels().at(0)->subprogram();
  // Both programs get a protection other than 0, and two different ones, so that a reset to 0
  // shows on each of them.
  subprogram->setProtection(2);
  project->sfcModel()->getModel()->setProtection(1);
  const auto dialog = open();
  // A half-typed pair is left in the fields to show that removing the password empties them as
  // well.
  type(dialog->newEdit, QStringLiteral("half"));
  type(dialog->retypeEdit, QStringLiteral("ha"));

  QTest::mouseClick(dialog->clearPasswordButton, Qt::LeftButton);
  EXPECT_EQ(Unprotected, dialog->statusLabel->text().toStdString());
  EXPECT_FALSE(project->hasPassword());
  EXPECT_EQ(0, subprogram->protection());
  EXPECT_EQ(0, project->sfcModel()->getModel()->protection());
  EXPECT_TRUE(dialog->newEdit->text().isEmpty());
  EXPECT_TRUE(dialog->retypeEdit->text().isEmpty());
  EXPECT_EQ(QColor(Qt::red), retypeBase(*dialog));
}

TEST_F(ProtectDialogTest, EditingTheNewPasswordAgainClearsTheRetypeField) {
  const auto dialog = open();
  type(dialog->newEdit, QStringLiteral("abc"));
  type(dialog->retypeEdit, QStringLiteral("abc"));
  // The slot is called directly, so the result does not depend on focus. The pair matched before,
  // so the red field afterwards comes from this call.
  dialog->on_newEdit_editingFinished();
  EXPECT_TRUE(dialog->retypeEdit->text().isEmpty());
  EXPECT_EQ(QColor(Qt::red), retypeBase(*dialog));
}

TEST_F(ProtectDialogTest, WithoutAnActiveProjectNothingCanBeChanged) {
  // The project itself lives on and is still deleted in TearDown; it is merely no longer the
  // active one.
  canvo::project::Manager::singleton()->setActiveProject(nullptr);
  const auto dialog = open();
  EXPECT_FALSE(dialog->passwordEdit->isEnabled());
  EXPECT_FALSE(dialog->changePasswordGroup->isEnabled());
  // OK still closes the dialog as accepted, with no project to write to.
  QTest::mouseClick(ok(*dialog), Qt::LeftButton);
  EXPECT_EQ(QDialog::Accepted, dialog->result());
}

} // namespace
