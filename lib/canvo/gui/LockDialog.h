#ifndef CANVO_GUI_LOCKDIALOG_H
#define CANVO_GUI_LOCKDIALOG_H

#include "canvo/gui/RenameDialog.h"

namespace canvo {
namespace gui {

/// Asks for one name like the rename dialog, under a lock picture.
class LockDialog : public RenameDialog {
  Q_OBJECT
public:
  /// `newName` has no effect: the picture is always the lock.
  LockDialog(QWidget* parent, bool newName, const QString& text, QValidator* validator);
};

} // namespace gui
} // namespace canvo

#endif
