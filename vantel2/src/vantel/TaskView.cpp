/*
 * Switches one widget stack between a replaceable program view, inserted at index 0, and the task
 * panel created with the stack. The shared upload action and the panel's back signal drive the
 * switching, and the code unchecks the action whenever it brings the program view forward itself.
 */
#include "vantel/TaskView.h"

#include <QAction>
#include <QCloseEvent>

#include "tyk/qt/translation/Manager.h"
#include "vantel/Actions.h"
#include "vantel/RovaloTask.h"

namespace vantel {

TaskView::TaskView(QWidget* parent) : QStackedWidget(parent), _rovaloTask(new RovaloTask(this)) {
  addWidget(_rovaloTask);
  connect(_rovaloTask, &RovaloTask::back, this, &TaskView::on_back);
  connect(Actions::singleton()->uploadProjectAction, &QAction::triggered, this,
          &TaskView::on_uploadCurProj_triggered);
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &TaskView::translate);
}

void TaskView::setProgramView(QWidget* view) {
  // The pointer turns null when the view is deleted elsewhere, so this covers both the first call
  // and a view already gone.
  if (_programView) {
    removeWidget(_programView);
  }
  insertWidget(0, view);
  setCurrentIndex(0);
  // setChecked emits toggled but not triggered, so this does not call on_uploadCurProj_triggered
  // again.
  Actions::singleton()->uploadProjectAction->setChecked(false);
  _programView = view;
}

void TaskView::on_back() {
  if (!_programView) {
    return;
  }
  setCurrentWidget(_programView);
  Actions::singleton()->uploadProjectAction->setChecked(false);
}

void TaskView::on_uploadCurProj_triggered(bool checked) {
  if (checked) {
    setCurrentWidget(_rovaloTask);
  } else {
    on_back();
  }
}

void TaskView::setComponentEnabled(bool enabled) {
  if (_programView) {
    _programView->setEnabled(enabled);
  }
  _rovaloTask->setComponentEnabled(enabled);
}

void TaskView::translate() {}

void TaskView::closeEvent(QCloseEvent* event) {
  // Qt sends a close event to the closed widget alone, not to its children, so the program view is
  // closed explicitly to get its own.
  if (_programView) {
    _programView->close();
  }
  QStackedWidget::closeEvent(event);
}

} // namespace vantel
