/*
 * Fills a menu from two sources: undo and redo come from the active project or from two disabled
 * placeholders, while the clipboard and selection entries are global actions shared with the
 * editor. A change of the active project rebuilds the whole list. Because the clipboard actions
 * are shared, their enabled state is fitted to the current tab when the menu opens and set again
 * when it closes; both steps look the tab up afresh.
 */
#include "vantel/menu/Edit.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>

#include "canvo/Actions.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/project/SDFView.h"
#include "canvo/project/SFCView.h"
#include "canvo/project/View.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sfc/schematic/Model.h"
#include "tyk/qt/translation/Manager.h"

namespace vantel {
namespace menu {

namespace {

/// The current tab of the active project's program view, or null.
QWidget* currentTab() {
  canvo::project::Project* const project = canvo::project::Manager::singleton()->activeProject();
  if (!project || !project->view()) {
    return nullptr;
  }
  return project->view()->currentWidget();
}

} // namespace

Edit::Edit(QWidget* parent) : QMenu(parent) {
  _undo = new QAction(QIcon(QStringLiteral(":/canvo_lib/icons/undo16.png")), QString(), this);
  _undo->setShortcut(QKeySequence(QKeySequence::Undo));
  _undo->setEnabled(false);
  _redo = new QAction(QIcon(QStringLiteral(":/canvo_lib/icons/redo16.png")), QString(), this);
  _redo->setShortcut(QKeySequence(QKeySequence::Redo));
  _redo->setEnabled(false);

  canvo::project::Manager* const manager = canvo::project::Manager::singleton();
  connect(manager, &canvo::project::Manager::activeProjectChanged, this,
          &Edit::on_projMgr_activeProjectChanged);
  connect(this, &QMenu::aboutToShow, this, &Edit::on_aboutToShow);
  connect(this, &QMenu::aboutToHide, this, &Edit::on_aboutToHide);
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &Edit::translate);
  translate();
  // The signal tells only of later changes, so the slot is called once by hand to fill the menu
  // for the present state, with or without a project.
  on_projMgr_activeProjectChanged(manager->activeProject());
}

void Edit::translate() {
  setTitle(tr("&Edit"));
  _undo->setText(tr("Undo"));
  _redo->setText(tr("Redo"));
}

void Edit::on_projMgr_activeProjectChanged(canvo::project::Project* project) {
  // Only removes the entries: the project's actions belong to the project, the placeholders and
  // the global actions to their owners.
  for (QAction* action : actions()) {
    // actions() returns its own copy of the list, so taking entries out does not disturb the loop.
    removeAction(action);
    // Each rebuild adds two new separators owned by this menu; without the delete the old ones
    // would pile up.
    if (action->isSeparator() && action->parent() == this) {
      delete action;
    }
  }
  addAction(project ? project->undoAction() : _undo);
  addAction(project ? project->redoAction() : _redo);
  addSeparator();
  canvo::Actions* const global = canvo::Actions::singleton();
  addAction(&global->cutAction);
  addAction(&global->copyGlobalAction);
  addAction(&global->pasteAction);
  addAction(&global->removeAction);
  addSeparator();
  addAction(&global->selectAllGlobalAction);
  addAction(&global->clearSelectionGlobalAction);
}

void Edit::setClipboardActionsEnabled(bool paste, bool cutCopy, bool remove) {
  canvo::Actions* const global = canvo::Actions::singleton();
  global->pasteAction.setEnabled(paste);
  global->cutAction.setEnabled(cutCopy);
  global->copyGlobalAction.setEnabled(cutCopy);
  global->removeAction.setEnabled(remove);
}

void Edit::on_aboutToShow() {
  QWidget* const tab = currentTab();
  if (!tab) {
    setClipboardActionsEnabled(false, false, false);
  } else if (auto* const diagram = qobject_cast<canvo::project::SDFView*>(tab)) {
    const auto scene = diagram->model();
    if (!scene->isProtected()) {
      const bool selected = !scene->isSelectionEmpty();
      const canvo::project::Project* const project = canvo::project::Manager::singleton()->activeProject();
      // With nothing selected but a filled clipboard this passes true, false, false: only paste is
      // offered.
      setClipboardActionsEnabled(!project->isClipboardEmpty(), selected, selected);
    }
  } else if (auto* const chart = qobject_cast<canvo::project::SFCView*>(tab)) {
    const auto scene = chart->model();
    if (!scene->isProtected()) {
      // A chart tab offers neither paste nor cut and copy while the menu is open, only remove, and
      // that only with a selection.
      setClipboardActionsEnabled(false, false, !scene->isSelectionEmpty());
    }
  } else {
    setClipboardActionsEnabled(false, false, false);
  }
}

// A disabled QAction ignores its shortcut, so the state set for the open menu would go on blocking
// the keys after it closes. An editable tab therefore gets all four actions back whatever is
// selected, a protected one none. With no tab, or one of another kind, both casts give null and
// the actions stay as they are.
void Edit::on_aboutToHide() {
  QWidget* const tab = currentTab();
  if (auto* const diagram = qobject_cast<canvo::project::SDFView*>(tab)) {
    const bool editable = !diagram->model()->isProtected();
    setClipboardActionsEnabled(editable, editable, editable);
  } else if (auto* const chart = qobject_cast<canvo::project::SFCView*>(tab)) {
    const bool editable = !chart->model()->isProtected();
    setClipboardActionsEnabled(editable, editable, editable);
  }
}

} // namespace menu
} // namespace vantel
