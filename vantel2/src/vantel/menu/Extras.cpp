/*
 * Holds the language sub-menu as its only entry and renews its own title when the language
 * changes. addMenu() takes no ownership, so the destructor deletes the sub-menu.
 */
#include "vantel/menu/Extras.h"

#include "tyk/qt/translation/Manager.h"
#include "tyk/qt/translation/Menu.h"

namespace vantel {
namespace menu {

Extras::Extras(QWidget* parent) : QMenu(parent), _languages(new tyk::qt::translation::Menu) {
  addMenu(_languages);
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &Extras::translate);
  translate();
}

Extras::~Extras() { delete _languages; }

void Extras::translate() { setTitle(tr("&Extras")); }

} // namespace menu
} // namespace vantel
