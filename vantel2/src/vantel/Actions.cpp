#include "vantel/Actions.h"

#include <QAction>
#include <QActionGroup>

namespace vantel {

Actions* Actions::singleton() {
  static Actions* actions = new Actions;
  return actions;
}

Actions::Actions() {
  _group = new QActionGroup(this);
  toolbarAction = new QAction(this);
  toolbarAction->setCheckable(true);
  uploadProjectAction = new QAction(_group);
  uploadProjectAction->setCheckable(true);
  translate();
}

void Actions::translate() {
  toolbarAction->setText(tr("Toolbar"));
  uploadProjectAction->setText(tr("Upload project"));
}

} // namespace vantel
