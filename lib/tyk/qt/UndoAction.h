#ifndef TYK_QT_UNDOACTION_H
#define TYK_QT_UNDOACTION_H

#include <QAction>
#include <QString>

class QUndoGroup;
class QUndoStack;

namespace tyk {
namespace qt {

/// An Undo or Redo menu action bound to a stack or a group: it follows the
/// stack's enabled state and reads the translated word followed by the text
/// of the command concerned.
class UndoAction : public QAction {
  Q_OBJECT
public:
  static UndoAction* createUndoAction(QUndoStack* stack, QObject* parent);
  static UndoAction* createRedoAction(QUndoStack* stack, QObject* parent);
  static UndoAction* createUndoAction(QUndoGroup* group, QObject* parent);
  static UndoAction* createRedoAction(QUndoGroup* group, QObject* parent);

  UndoAction(bool redo, QUndoStack* stack, QObject* parent);
  UndoAction(bool redo, QUndoGroup* group, QObject* parent);

public slots:
  void setPrefixedText(const QString& text);
  void translate();

private:
  void connectChanges();
  template <class Source> static UndoAction* bind(UndoAction* action, Source* source);

  QString _prefixedText;
  bool _redo;
  QUndoStack* _stack;
  QUndoGroup* _group;
};

} // namespace qt
} // namespace tyk

#endif
