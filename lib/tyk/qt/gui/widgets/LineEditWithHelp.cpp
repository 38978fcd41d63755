/*
 * Extends the standard context menu of a line edit with an optional help action.
 */
#include "tyk/qt/gui/widgets/LineEditWithHelp.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <memory>

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

LineEditWithHelp::LineEditWithHelp(QAction* helpAction) : _helpAction(helpAction) {}

void LineEditWithHelp::contextMenuEvent(QContextMenuEvent* event) {
  // The caller owns the standard menu; addAction takes no ownership, so the help action outlives
  // it.
  std::unique_ptr<QMenu> menu(createStandardContextMenu());
  if (_helpAction) {
    menu->addSeparator();
    menu->addAction(_helpAction);
  }
  menu->exec(event->globalPos());
}

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk
