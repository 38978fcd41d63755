/*
 * Builds the shared actions once, on first use, and keeps their texts in one slot that runs again
 * at each language change.
 */
#include "vantel/Actions.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>

#include "tyk/qt/translation/Manager.h"
#include "vantel/SplashBackground.h"

namespace vantel {

Actions* Actions::singleton() {
  static Actions actions;
  return &actions;
}

Actions::Actions() : QObject(nullptr) {
  // Comes before the icon is made, because a ":/" path is found only among registered resources.
  initResources();
  _group = new QActionGroup(this);
  _group->setExclusive(true);
  toolbarAction = new QAction(this);
  toolbarAction->setCheckable(true);
  // Having the group as parent also adds the action to it; toolbarAction stays outside and toggles
  // freely.
  uploadProjectAction = new QAction(_group);
  uploadProjectAction->setIcon(QIcon(QStringLiteral(":/images/application_go.png")));
  uploadProjectAction->setCheckable(true);
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &Actions::translate);
  // The signal reports only later changes, so the first texts are set here.
  translate();
}

Actions::~Actions() = default;

void Actions::translate() {
  toolbarAction->setText(tr("Toolbar"));
  uploadProjectAction->setText(tr("Upload project"));
  uploadProjectAction->setToolTip(tr("Upload current project to Rovalo"));
}

} // namespace vantel
