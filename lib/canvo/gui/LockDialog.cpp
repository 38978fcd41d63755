/*
 * Reuses the rename dialog whole and replaces the window icon after the base constructor has set
 * its own.
 */
#include "canvo/gui/LockDialog.h"

#include <QIcon>

namespace canvo {
namespace gui {

LockDialog::LockDialog(QWidget* parent, bool newName, const QString& text, QValidator* validator)
    : RenameDialog(parent, newName, text, validator) {
  setWindowIcon(QIcon(QStringLiteral(":/canvo_lib/icons/lock.png")));
}

} // namespace gui
} // namespace canvo
