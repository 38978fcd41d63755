/*
 * Builds undo and redo actions that label themselves after the command they would act on. The
 * create functions construct an action and hand it to bind(), which ties its enabled state, text
 * and trigger to the stack or group. Changes of text, index and language all end in translate(),
 * which rebuilds the label from the state at that moment.
 */
#include "tyk/qt/UndoAction.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QUndoGroup>
#include <QUndoStack>

#include "tyk/qt/UndoCommand.h"
#include "tyk/qt/translation/Manager.h"

namespace tyk {
namespace qt {

UndoAction::UndoAction(bool redo, QUndoStack* stack, QObject* parent)
    : QAction(parent), _redo(redo), _stack(stack), _group(nullptr) {
  if (_stack) {
    // translate() finds the command through the stack's index, so a moved index calls for a new
    // label.
    connect(_stack, &QUndoStack::indexChanged, this, &UndoAction::translate);
  }
  connectChanges();
}

UndoAction::UndoAction(bool redo, QUndoGroup* group, QObject* parent)
    : QAction(parent), _redo(redo), _stack(nullptr), _group(group) {
  if (_group) {
    connect(_group, &QUndoGroup::indexChanged, this, &UndoAction::translate);
  }
  connectChanges();
}

void UndoAction::connectChanges() {
  connect(&translation::Manager::singleton(), &translation::Manager::languageChanged, this,
          &UndoAction::translate);
  translate();
}

// The stack and the group offer the same signals and slots under the same names.
template <class Source> UndoAction* UndoAction::bind(UndoAction* action, Source* source) {
  // Without a source the action stays unconnected and shows just the bare word set during
  // construction.
  if (!source) {
    return action;
  }
  if (action->_redo) {
    // The signals connected below report later changes only, so the present state is copied first.
    action->setEnabled(source->canRedo());
    action->setPrefixedText(source->redoText());
    connect(source, &Source::canRedoChanged, action, &QAction::setEnabled);
    connect(source, &Source::redoTextChanged, action, &UndoAction::setPrefixedText);
    connect(action, &QAction::triggered, source, &Source::redo);
  } else {
    action->setEnabled(source->canUndo());
    action->setPrefixedText(source->undoText());
    connect(source, &Source::canUndoChanged, action, &QAction::setEnabled);
    connect(source, &Source::undoTextChanged, action, &UndoAction::setPrefixedText);
    connect(action, &QAction::triggered, source, &Source::undo);
  }
  return action;
}

UndoAction* UndoAction::createUndoAction(QUndoStack* stack, QObject* parent) {
  return bind(new UndoAction(false, stack, parent), stack);
}

UndoAction* UndoAction::createRedoAction(QUndoStack* stack, QObject* parent) {
  return bind(new UndoAction(true, stack, parent), stack);
}

UndoAction* UndoAction::createUndoAction(QUndoGroup* group, QObject* parent) {
  return bind(new UndoAction(false, group, parent), group);
}

UndoAction* UndoAction::createRedoAction(QUndoGroup* group, QObject* parent) {
  return bind(new UndoAction(true, group, parent), group);
}

void UndoAction::setPrefixedText(const QString& text) {
  // Stored because later index and language changes rebuild the label without passing the text
  // again.
  _prefixedText = text;
  translate();
}

void UndoAction::translate() {
  QString text = _prefixedText;
  // A group's active stack can change, so it is looked up on each call.
  const QUndoStack* stack = _stack ? _stack : (_group ? _group->activeStack() : nullptr);
  if (stack) {
    const QUndoCommand* command = nullptr;
    if (_redo && stack->canRedo()) {
      // The index counts the commands already done: at index 2 of three commands, redo concerns
      // command 2 and undo command 1.
      command = stack->command(stack->index());
    } else if (!_redo && stack->canUndo()) {
      command = stack->command(stack->index() - 1);
    }
    // A null or plain QUndoCommand gives null here, and the label keeps the source's own text.
    const auto* own = dynamic_cast<const UndoCommand*>(command);
    if (own && !own->translatedText().isEmpty()) {
      text = own->translatedText();
    }
  }
  setShortcut(_redo ? QKeySequence::Redo : QKeySequence::Undo);
  // Context and disambiguation are part of the lookup key, so changing either string would lose
  // the translation.
  const QString word = _redo ? QCoreApplication::translate("QUndoStack", "Redo", "DO NOT TRANSLATE!")
                             : QCoreApplication::translate("QUndoStack", "Undo", "DO NOT TRANSLATE!");
  setText(text.isEmpty() ? word : word + QLatin1Char(' ') + text);
}

} // namespace qt
} // namespace tyk
