/*
 * Lists global actions from two singletons, the editor's and the program's own, once at
 * construction. Later only the title changes, through languageChanged.
 */
#include "vantel/menu/View.h"

#include "canvo/Actions.h"
#include "tyk/qt/translation/Manager.h"
#include "vantel/Actions.h"

namespace vantel {
namespace menu {

View::View(QWidget* parent) : QMenu(parent) {
  canvo::Actions* const actions = canvo::Actions::singleton();
  addAction(&actions->zoomInAction);
  addAction(&actions->zoomOutAction);
  addAction(&actions->fitAction);
  addSeparator();
  // toolbarAction is itself a pointer, so no address is taken as with the editor's actions around
  // it.
  addAction(vantel::Actions::singleton()->toolbarAction);
  addAction(&actions->messagesWindowAction);
  addAction(&actions->showDataAction);
  addAction(&actions->showToolTipsAction);
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &View::translate);
  translate();
}

void View::translate() { setTitle(tr("&View")); }

} // namespace menu
} // namespace vantel
