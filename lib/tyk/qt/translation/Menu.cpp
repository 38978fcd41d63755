/*
 * Takes the manager's language actions once, in the constructor, so Manager::load() has to run
 * first; afterwards languageChanged only renews the title.
 */
#include "tyk/qt/translation/Menu.h"

#include "tyk/qt/translation/Manager.h"

namespace tyk {
namespace qt {
namespace translation {

Menu::Menu(QWidget* parent) : QMenu(parent) {
  Manager& manager = Manager::singleton();
  addActions(manager.languageActions());
  connect(&manager, &Manager::languageChanged, this, &Menu::translate);
  translate();
}

void Menu::translate() { setTitle(tr("&Languages")); }

} // namespace translation
} // namespace qt
} // namespace tyk
