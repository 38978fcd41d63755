/*
 * Lists global help actions in three groups, fixed at construction. The only thing that changes
 * later is the title: translate() runs once in the constructor and again on each languageChanged
 * signal.
 */
#include "vantel/menu/Help.h"

#include "canvo/Actions.h"
#include "tyk/qt/translation/Manager.h"

namespace vantel {
namespace menu {

Help::Help(QWidget* parent) : QMenu(parent) {
  canvo::Actions* const actions = canvo::Actions::singleton();
  addAction(&actions->showHelpContentsAction);
  addSeparator();
  addAction(&actions->onTheWebAction);
  addAction(&actions->simraOnTheWebAction);
  addSeparator();
  addAction(&actions->showAboutDialogAction);
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &Help::translate);
  translate();
}

void Help::translate() { setTitle(tr("&Help")); }

} // namespace menu
} // namespace vantel
