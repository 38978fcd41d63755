// The in-scene text editor: elided display, an edit from focus in to focus out, commits of
// changed acceptable texts only, rejection with the log line, Escape, Return and line breaks.
#include <QAction>
#include <QFocusEvent>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "canvo/Actions.h"
#include "canvo/graphics/LineEdit.h"
#include "canvo/graphics/TextElision.h"

namespace {

// Replaces the hooks of the editor: commits and each text reported while typing are kept in
// separate lists, so a test can tell typing from committing.
class RecordingLineEdit : public canvo::graphics::LineEdit {
public:
  RecordingLineEdit(const QString& text) : LineEdit(nullptr, text) {}
  QStringList committed;
  QStringList typed;
  bool acceptable = true;

protected:
  bool acceptableValue() const override { return acceptable; }
  void setValue() override { committed.append(_text); }
  void temporaryTextChanged(const QString& text) override { typed.append(text); }
};

class LineEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(shown.ok);
    edit = new RecordingLineEdit("Step1");
    shown.scene.addItem(edit);
    edit->setPos(10, 10);
    // A value other than the default 0, so a test can see that the end of an edit restores the
    // item's own height and does not just reset it.
    edit->setZValue(3);
  }
  void startEdit() {
    // The reason matters: focus that comes with the activation of the window does not start an
    // edit, focus from the mouse does.
    edit->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(edit->isEditing());
  }
  // Keys go to the viewport as from a keyboard, and the scene hands them to the item with the
  // focus, so an edit must have been started.
  void typeText(const QString& text) { QTest::keyClicks(shown.view.viewport(), text); }
  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(shown.view.viewport(), k, modifiers);
  }
  // What the item shows, laid out as the item lays it out.
  double measure(const QString& text) const {
    // A separate document with the item's font gives the width of any text without touching the
    // one under test.
    QTextDocument document;
    document.setDefaultFont(edit->font());
    document.setPlainText(text);
    return document.idealWidth();
  }

  scenetest::ShownScene shown;
  RecordingLineEdit* edit = nullptr;
};

// Ctrl+Z right after an edit began (a new text item's, say) is the window's Undo: it ends the edit
// and takes back the command, instead of being swallowed by the edit's empty history.
TEST_F(LineEditTest, UndoWithNothingTypedEndsTheEditAndReachesTheWindowsUndo) {
  // The action belongs to the view, so its shortcut and the focused item both want Ctrl+Z; the
  // counter shows which of them got it.
  QAction undo(&shown.view);
  undo.setShortcut(QKeySequence::Undo);
  shown.view.addAction(&undo);
  int undone = 0;
  QObject::connect(&undo, &QAction::triggered, [&undone] { ++undone; });
  startEdit();
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(1, undone);
  EXPECT_FALSE(edit->isEditing());
  EXPECT_TRUE(edit->committed.isEmpty()) << "nothing changed, nothing committed";
  // With typing to take back, Ctrl+Z takes the typing back first.
  startEdit();
  typeText("x");
  key(Qt::Key_Z, Qt::ControlModifier);
  // The count stays at 1 because the item used the key for its own history, and the edit goes on.
  EXPECT_EQ(1, undone);
  EXPECT_TRUE(edit->isEditing());
}

TEST_F(LineEditTest, ShowsAFittingTextWholeAndALongOneAsItsLongestFittingPrefix) {
  edit->setTextWidth(75);
  EXPECT_EQ(edit->displayedText(), "Step1");
  EXPECT_EQ(edit->document()->toPlainText(), "Step1");

  const QString longName = "Initialise_the_robot_arm_before_moving";
  edit->setPlainText(longName);
  EXPECT_EQ(edit->toPlainText(), longName);
  const QString shownText = edit->document()->toPlainText();
  ASSERT_TRUE(shownText.endsWith("..."));
  // Without the three dots, this is the number of characters kept from the name. The shown text
  // must fit into 75 - 4 = 71, and with one more character it must not, which together make it the
  // longest prefix that fits.
  const int kept = shownText.size() - 3;
  EXPECT_TRUE(longName.startsWith(shownText.left(kept)));
  EXPECT_LE(measure(shownText), 75 - 4);
  EXPECT_GT(measure(longName.left(kept + 1) + "..."), 75 - 4);
  EXPECT_EQ(shownText, canvo::graphics::TextElision::elideByLoop(
                           longName, 71, [this](const QString& t) { return measure(t); }));
  EXPECT_LE(edit->textWidth(), 75);
  EXPECT_TRUE(edit->committed.isEmpty());
}

TEST_F(LineEditTest, AnEditShowsTheWholeTextRaisedAndTakesTheEditShortcutsAway) {
  edit->setTextWidth(40);
  edit->setPlainText("A_rather_long_step_name");
  canvo::Actions::singleton()->bindEditActions();
  // If the shortcut were empty from the start, finding it empty during the edit would prove
  // nothing.
  ASSERT_FALSE(canvo::Actions::singleton()->cutAction.shortcut().isEmpty());
  startEdit();
  EXPECT_EQ(edit->document()->toPlainText(), "A_rather_long_step_name");
  EXPECT_EQ(edit->zValue(), 20);
  EXPECT_TRUE(canvo::Actions::singleton()->cutAction.shortcut().isEmpty());
  key(Qt::Key_Return);
  EXPECT_FALSE(edit->isEditing());
  EXPECT_EQ(edit->zValue(), 3);
  EXPECT_FALSE(canvo::Actions::singleton()->cutAction.shortcut().isEmpty());
  // The width of 40 still applies, so the whole text shown for editing is shortened again once the
  // edit ends.
  EXPECT_TRUE(edit->document()->toPlainText().endsWith("..."));
  EXPECT_TRUE(edit->committed.isEmpty());
}

TEST_F(LineEditTest, ReturnCommitsTheTypedTextOnce) {
  startEdit();
  key(Qt::Key_End);
  typeText("_go");
  EXPECT_EQ(edit->typed.last(), "Step1_go");
  key(Qt::Key_Return);
  // Return also takes the focus away, and losing the focus commits as well; the list with exactly
  // one entry shows that the two do not add up.
  EXPECT_EQ(edit->committed, QStringList{"Step1_go"});
  EXPECT_EQ(edit->toPlainText(), "Step1_go");
  EXPECT_FALSE(edit->hasFocus());
}

TEST_F(LineEditTest, EscapeRestoresAndEndsWithoutCommit) {
  startEdit();
  key(Qt::Key_End);
  typeText("xyz");
  key(Qt::Key_Escape);
  EXPECT_FALSE(edit->isEditing());
  EXPECT_EQ(edit->toPlainText(), "Step1");
  EXPECT_EQ(edit->document()->toPlainText(), "Step1");
  EXPECT_TRUE(edit->committed.isEmpty());
}

TEST_F(LineEditTest, AnUnchangedTextCommitsNothing) {
  startEdit();
  key(Qt::Key_End);
  typeText("x");
  // The text was "Step1x" for a moment, but what counts is the comparison at the end of the edit,
  // where it equals the old text again.
  key(Qt::Key_Backspace);
  edit->clearFocus();
  EXPECT_TRUE(edit->committed.isEmpty());
}

TEST_F(LineEditTest, ARejectedTextIsLoggedAndTheOldOneShownAgain) {
  scenetest::LogCapture log;
  edit->acceptable = false;
  startEdit();
  key(Qt::Key_End);
  typeText("!");
  edit->clearFocus();
  EXPECT_TRUE(edit->committed.isEmpty());
  EXPECT_TRUE(log.contains("The value \"Step1!\" is not acceptable."));
  EXPECT_EQ(edit->toPlainText(), "Step1");
  EXPECT_EQ(edit->document()->toPlainText(), "Step1");
}

TEST_F(LineEditTest, WithLineBreaksReturnBreaksTheLineAndEscapeGoesOn) {
  edit->setLinebreakEnabled(true);
  startEdit();
  key(Qt::Key_End);
  key(Qt::Key_Return);
  typeText("two");
  EXPECT_TRUE(edit->isEditing());
  EXPECT_EQ(edit->toPlainText(), "Step1\ntwo");
  // With line breaks on, Return and Escape do not end the edit: Escape only brings "Step1" back,
  // and the loss of focus below commits what was typed after that.
  key(Qt::Key_Escape);
  EXPECT_TRUE(edit->isEditing());
  EXPECT_EQ(edit->toPlainText(), "Step1");
  EXPECT_EQ(edit->document()->toPlainText(), "Step1");
  key(Qt::Key_End);
  typeText("b");
  edit->clearFocus();
  EXPECT_EQ(edit->committed, QStringList{"Step1b"});
}

TEST_F(LineEditTest, WindowActivationNeitherStartsAnEditNorKeepsTheFocus) {
  startEdit();
  key(Qt::Key_End);
  typeText("2");
  // Another window takes the activation: the edit ends and commits.
  QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  // The event goes to the scene, which takes the focus from its item and passes the reason on, as
  // when the window is deactivated.
  QCoreApplication::sendEvent(&shown.scene, &out);
  EXPECT_FALSE(edit->isEditing());
  EXPECT_EQ(edit->committed, QStringList{"Step12"});
  // Coming back does not start a new edit, and the next paint gives the focus up.
  QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(&shown.scene, &in);
  EXPECT_FALSE(edit->isEditing());
  QImage image(200, 100, QImage::Format_ARGB32);
  QPainter painter(&image);
  // The paint is what makes the item give up the focus it got back with the activation; the image
  // itself is not looked at. No second commit may come from this.
  shown.scene.render(&painter);
  painter.end();
  EXPECT_FALSE(edit->hasFocus());
  EXPECT_EQ(edit->committed.size(), 1);
}

TEST_F(LineEditTest, DoubleClickSelectsTheWholeText) {
  startEdit();
  // The centre of the item is mapped to the scene and then to the view, as the mouse event needs
  // viewport coordinates.
  const QPoint at = shown.view.mapFromScene(edit->mapToScene(edit->boundingRect().center()));
  QTest::mouseDClick(shown.view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(edit->textCursor().selectedText(), "Step1");
}

TEST_F(LineEditTest, AnEditIsDrawnOnALightBlueGround) {
  startEdit();
  QImage image(shown.view.viewport()->size(), QImage::Format_RGB32);
  // Filled with black, so the light blue found below can only come from the drawing.
  image.fill(Qt::black);
  QPainter painter(&image);
  // The image has the size of the viewport and the whole viewport is rendered into it, so a
  // viewport position is also the pixel position in the image.
  shown.view.render(&painter, QRectF(), shown.view.viewport()->rect());
  painter.end();
  const QRectF box = edit->mapRectToScene(edit->boundingRect());
  // A point 3 units in from the lower right corner lies within the ground but away from the
  // letters, whose colour would spoil the comparison.
  const QPoint inside = shown.view.mapFromScene(box.bottomRight() - QPointF(3, 3));
  EXPECT_EQ(image.pixelColor(inside), QColor(240, 240, 255));
}

} // namespace
