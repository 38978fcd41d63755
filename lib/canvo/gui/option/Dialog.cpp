/*
 * Sets the translated window title before the base class translates the rest, at construction and
 * on each translate() call.
 */
#include "canvo/gui/option/Dialog.h"

namespace canvo {
namespace gui {
namespace option {

Dialog::Dialog(QWidget* parent, QAction* action) : tyk::qt::gui::option::Dialog(parent, action) {
  translate();
}

void Dialog::translate() {
  setWindowTitle(tr("Preferences"));
  tyk::qt::gui::option::Dialog::translate();
}

} // namespace option
} // namespace gui
} // namespace canvo
