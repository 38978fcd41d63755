/*
 * Sets a translated title at construction and renews it on each change of language; it adds no
 * actions.
 */
#include "vantel/menu/Rovalo.h"

#include "tyk/qt/translation/Manager.h"

namespace vantel {
namespace menu {

Rovalo::Rovalo(QWidget* parent) : QMenu(parent) {
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &Rovalo::translate);
  translate();
}

void Rovalo::translate() { setTitle(tr("&Rovalo")); }

} // namespace menu
} // namespace vantel
