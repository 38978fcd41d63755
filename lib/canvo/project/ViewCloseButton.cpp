/*
 * Swaps the button's icon between two pixmaps, loaded once at construction, as the mouse enters
 * and leaves, and renews the tooltip whenever the language changes.
 */
#include "canvo/project/ViewCloseButton.h"

#include <QIcon>
#include <QKeySequence>

#include "tyk/qt/translation/Manager.h"

namespace canvo {
namespace project {

ViewCloseButton::ViewCloseButton(QWidget* parent) : QPushButton(parent) {
  _normal = QPixmap(QStringLiteral(":/canvo_lib/icons/close.png"));
  _hover = QPixmap(QStringLiteral(":/canvo_lib/icons/close_mouseover.png"));
  setFlat(true);
  setIcon(QIcon(_normal));
  setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+W")));
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &ViewCloseButton::translate);
  // The signal reports only later language changes, so the first tooltip has to be set here.
  translate();
}

void ViewCloseButton::translate() { setToolTip(tr("Close tab (Ctrl+Shift+W)")); }

void ViewCloseButton::enterEvent(QEvent* event) {
  setIcon(QIcon(_hover));
  QPushButton::enterEvent(event);
}

void ViewCloseButton::leaveEvent(QEvent* event) {
  setIcon(QIcon(_normal));
  QPushButton::leaveEvent(event);
}

} // namespace project
} // namespace canvo
