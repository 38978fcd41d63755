#ifndef TYK_QT_UNDOCOMMAND_H
#define TYK_QT_UNDOCOMMAND_H

#include <QString>
#include <QUndoCommand>

namespace tyk {
namespace qt {

/// An undo command that names itself in the current language; undo actions
/// show that name in place of the stack's text.
class UndoCommand : public QUndoCommand {
public:
  using QUndoCommand::QUndoCommand;
  virtual QString translatedText() const { return QString(); }
};

} // namespace qt
} // namespace tyk

#endif
