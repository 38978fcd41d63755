/*
 * Rebuilds its entries on each opening from the dialogs of the active project's view. Every dialog
 * gets an action in one group, and a map leads from the action back to its dialog, so a single
 * slot serves them all.
 */
#include "vantel/menu/Window.h"

#include <QAction>
#include <QActionGroup>

#include "canvo/Actions.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/project/View.h"
#include "tyk/qt/translation/Manager.h"

namespace vantel {
namespace menu {

Window::Window(QWidget* parent) : QMenu(parent) {
  addAction(&canvo::Actions::singleton()->closeAllDialogsAction);
  connect(this, &QMenu::aboutToShow, this, &Window::on_aboutToShow);
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &Window::translate);
  translate();
}

void Window::translate() { setTitle(tr("&Window")); }

void Window::on_aboutToShow() {
  clear();
  // clear() leaves the previous sub-menu alive: its menu action belongs to it, not to this menu.
  delete _dialogsMenu;
  QAction* const closeAll = &canvo::Actions::singleton()->closeAllDialogsAction;
  // clear() took this action off the menu but did not delete it, since the menu does not own it;
  // it is put back each time.
  addAction(closeAll);

  canvo::project::Project* const project = canvo::project::Manager::singleton()->activeProject();
  canvo::project::View* const view = project ? project->view() : nullptr;
  if (!view) {
    closeAll->setEnabled(false);
    return;
  }
  const QList<QWidget*> dialogs = view->dialogs();
  closeAll->setEnabled(!dialogs.isEmpty());
  if (dialogs.isEmpty()) {
    return;
  }

  addSeparator();
  _dialogsMenu = addMenu(tr("Dialogs"));
  // The group owns the entries of an earlier opening, so they go with it. The map is emptied too,
  // as its keys would point to deleted actions.
  delete _windowActions;
  _dialogs.clear();
  _windowActions = new QActionGroup(this);
  connect(_windowActions, &QActionGroup::triggered, this, &Window::on_windowActionTriggered);
  int number = 1;
  for (QWidget* const dialog : dialogs) {
    // An action created with a group as parent joins that group by itself. Dialogs titled "Gain"
    // and "Sum" are listed as "1 Gain" and "2 Sum".
    QAction* const entry = new QAction(tr("%1 %2").arg(number++).arg(dialog->windowTitle()), _windowActions);
    _dialogsMenu->addAction(entry);
    _dialogs.insert(entry, dialog);
  }
}

void Window::on_windowActionTriggered(QAction* action) {
  // value() gives a null pointer for an unknown action, so that case and a dialog closed meanwhile
  // end the same way.
  const QPointer<QWidget> dialog = _dialogs.value(action);
  if (!dialog) {
    return;
  }
  dialog->raise();
  dialog->activateWindow();
}

} // namespace menu
} // namespace vantel
