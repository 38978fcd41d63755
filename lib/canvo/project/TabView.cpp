/*
 * Holds the helpers shared by the concrete tabs: one swaps the cursor over a graphics view, the
 * other switches a fixed group of editing commands together.
 */
#include "canvo/project/TabView.h"

#include <QCursor>
#include <QGraphicsView>
#include <QPixmap>

#include "canvo/Actions.h"

namespace canvo {
namespace project {

TabView::TabView(View* view) : QMainWindow(nullptr, Qt::WindowFlags()), _view(view) {}

void TabView::applyMagnifier(QGraphicsView* graphicsView, bool enabled) {
  if (!graphicsView) {
    return;
  }
  if (enabled) {
    // Hot spot (-1, -1): the centre of the picture.
    graphicsView->viewport()->setCursor(
        QCursor(QPixmap(QStringLiteral(":/canvo_lib/icons/magnifier24.png")), -1, -1));
  } else {
    // Unsetting the cursor, rather than setting an arrow, lets the viewport show the one inherited
    // from its parent again.
    graphicsView->viewport()->unsetCursor();
  }
}

void TabView::setEditActionsEnabled(bool enabled) {
  Actions* const actions = Actions::singleton();
  // The actions are members of the singleton, hence the list of addresses.
  for (QAction* action : {&actions->pasteAction, &actions->pasteHereAction, &actions->cutAction,
                          &actions->copyGlobalAction, &actions->removeAction, &actions->removeBranchAction,
                          &actions->selectAllGlobalAction, &actions->clearSelectionGlobalAction}) {
    action->setEnabled(enabled);
  }
}

} // namespace project
} // namespace canvo
