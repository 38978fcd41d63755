/*
 * Swaps the button's picture as the pointer enters and leaves, and passes both events on to
 * QPushButton so that its own hover handling still runs.
 */
#include "canvo/componentlibrary/FilterClearButton.h"

#include <QIcon>

namespace canvo {
namespace componentlibrary {

FilterClearButton::FilterClearButton(QWidget* parent) : QPushButton(parent) {
  setFlat(true);
  setIcon(QIcon(":/canvo_lib/icons/close.png"));
}

void FilterClearButton::enterEvent(QEvent* event) {
  setIcon(QIcon(":/canvo_lib/icons/close_mouseover.png"));
  QPushButton::enterEvent(event);
}

void FilterClearButton::leaveEvent(QEvent* event) {
  setIcon(QIcon(":/canvo_lib/icons/close.png"));
  QPushButton::leaveEvent(event);
}

} // namespace componentlibrary
} // namespace canvo
