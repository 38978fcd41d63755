/*
 * Checks that undo and redo actions keep their text and enabled state in step with a QUndoStack,
 * with the active stack of a QUndoGroup and with the current language. The small command counts up
 * on redo and down on undo, so the shared counter shows whether triggering an action reached the
 * stack. As QUndoStack::push() runs redo() at once, the counter stands at 1 after the first push.
 */
#include <QFileInfo>
#include <QSignalSpy>
#include <QUndoGroup>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "TemporarySettings.h"
#include "tyk/qt/UndoAction.h"
#include "tyk/qt/UndoCommand.h"
#include "tyk/qt/translation/Manager.h"

using tyk::qt::UndoAction;

namespace {

class Command : public tyk::qt::UndoCommand {
public:
  // With an empty translated text the actions fall back to text(), as "Undo move block" below
  // shows.
  Command(const QString& text, int* value, const QString& translated = QString())
      : _value(value), _translated(translated) {
    setText(text);
  }
  void redo() override { ++*_value; }
  void undo() override { --*_value; }
  QString translatedText() const override { return _translated; }

private:
  int* _value;
  QString _translated;
};

TEST(UndoActionTest, FollowsTheStack) {
  QUndoStack stack;
  int value = 0;
  UndoAction* undo = UndoAction::createUndoAction(&stack, &stack);
  UndoAction* redo = UndoAction::createRedoAction(&stack, &stack);
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_EQ(undo->text(), QStringLiteral("Undo"));
  EXPECT_EQ(redo->text(), QStringLiteral("Redo"));
  EXPECT_EQ(undo->shortcut(), QKeySequence(QKeySequence::Undo));
  EXPECT_EQ(redo->shortcut(), QKeySequence(QKeySequence::Redo));

  stack.push(new Command(QStringLiteral("move block"), &value));
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_EQ(undo->text(), QStringLiteral("Undo move block"));
  undo->trigger();
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_TRUE(redo->isEnabled());
  EXPECT_EQ(redo->text(), QStringLiteral("Redo move block"));
  redo->trigger();
  EXPECT_EQ(value, 1);

  // A command with its own translated text is named by it.
  stack.push(new Command(QStringLiteral("rename"), &value, QStringLiteral("umbenennen")));
  EXPECT_EQ(undo->text(), QStringLiteral("Undo umbenennen"));
}

TEST(UndoActionTest, NullStackStaysEnabledAndInert) {
  // The cast picks the QUndoStack overload, as a bare nullptr would also fit the QUndoGroup one.
  UndoAction* undo = UndoAction::createUndoAction(static_cast<QUndoStack*>(nullptr), nullptr);
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_EQ(undo->text(), QStringLiteral("Undo"));
  undo->trigger();
  EXPECT_TRUE(undo->isEnabled());
  // Created without a parent, so nothing else deletes it.
  delete undo;
}

TEST(UndoActionTest, GroupActionsFollowTheActiveStack) {
  QUndoGroup group;
  // Having the group as parent enrols both stacks in it; declared after it, they are destroyed
  // first and leave it before its own destructor runs.
  QUndoStack a(&group), b(&group);
  int value = 0;
  UndoAction* undo = UndoAction::createUndoAction(&group, &group);
  UndoAction* redo = UndoAction::createRedoAction(&group, &group);
  // Pushed before this stack is active, so the actions must pick up its state on the switch.
  a.push(new Command(QStringLiteral("in a"), &value));
  group.setActiveStack(&a);
  EXPECT_EQ(undo->text(), QStringLiteral("Undo in a"));
  EXPECT_TRUE(undo->isEnabled());
  group.setActiveStack(&b);
  EXPECT_EQ(undo->text(), QStringLiteral("Undo"));
  EXPECT_FALSE(undo->isEnabled());
  group.setActiveStack(&a);
  undo->trigger();
  EXPECT_EQ(value, 0);
  EXPECT_EQ(redo->text(), QStringLiteral("Redo in a"));
}

TEST(UndoActionTest, LanguageChangeRetranslatesTheWords) {
  tyk::qt::tests::TemporarySettings settings;
  auto& manager = tyk::qt::translation::Manager::singleton();
  manager.addTranslatorSearchPath(QStringLiteral(TYK_QT_TRANSLATIONS_DIR));
  ASSERT_TRUE(manager.load(QFileInfo(QStringLiteral(TYK_QT_TRANSLATIONS_DIR "/translations.xml"))));
  manager.setLanguage(QStringLiteral("en"));
  QUndoStack stack;
  int value = 0;
  stack.push(new Command(QStringLiteral("move"), &value));
  UndoAction* undo = UndoAction::createUndoAction(&stack, &stack);
  UndoAction* redo = UndoAction::createRedoAction(&stack, &stack);
  manager.setLanguage(QStringLiteral("de"));
  // The command has no translated text, so just the word before it changes; redo has no command to
  // name.
  EXPECT_EQ(undo->text(), QString::fromUtf8("Rückgängig move"));
  EXPECT_EQ(redo->text(), QStringLiteral("Wiederherstellen"));
  // An empty file name unloads the translations, which brings the English words back and also
  // keeps German out of later tests that share the singleton.
  manager.load(QFileInfo());
  EXPECT_EQ(undo->text(), QStringLiteral("Undo move"));
  stack.undo();
  EXPECT_EQ(undo->text(), QStringLiteral("Undo"));
}

} // namespace
