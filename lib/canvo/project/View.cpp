#include "canvo/project/View.h"

#include "canvo/project/Project.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sfc/model/Model.h"

namespace canvo {
namespace project {

View::RaiseTabBlocker::RaiseTabBlocker(View* view)
    : _view(view), _raise(view ? view->raiseTabOnModelChange() : true) {
  if (_view) {
    _view->setRaiseTabOnModelChange(false);
  }
}

View::RaiseTabBlocker::~RaiseTabBlocker() {
  if (_view) {
    _view->setRaiseTabOnModelChange(_raise);
  }
}

View::View(Project* project, QObject* parent) : QObject(parent), _project(project) {
  if (_project) {
    _project->setView(this);
  }
}

View::~View() {
  if (_project && _project->view() == this) {
    _project->setView(nullptr);
  }
}

int View::openTab(const boost::shared_ptr<sdf::model::Model>& model) {
  const int index = getTab(model);
  if (index >= 0) {
    return index;
  }
  _tabs.append(model);
  return _tabs.size();
}

void View::removeSDFView(const boost::shared_ptr<sdf::model::Model>& model) {
  const int index = getTab(model);
  if (index < 0) {
    return;
  }
  _tabs.removeAt(index - 1);
  if (_current == index) {
    _current = 0;
  } else if (_current > index) {
    --_current;
  }
  if (_project) {
    _project->setLayoutModified(true);
  }
}

QMainWindow* View::sdfView(const boost::shared_ptr<sdf::model::Model>&) const { return nullptr; }

int View::getTab(const boost::shared_ptr<sdf::model::Model>& model) const {
  const int index = _tabs.indexOf(model);
  return index < 0 ? -1 : index + 1;
}

void View::setCurrentTab(int index) {
  if (index >= 0 && index < tabCount()) {
    _current = index;
  }
}

bool View::isActive(const Program* program) const {
  if (!program) {
    return false;
  }
  if (_current == 0) {
    return _project && _project->sfcModel().get() == program;
  }
  return _tabs.at(_current - 1).get() == program;
}

void View::setTabActive(const Program* program, bool active) {
  if (active) {
    _running.insert(program);
  } else {
    _running.remove(program);
  }
}

void View::on_executionStateChanged(morlin::sim::ExecutionState::State_t state) {
  if (state == morlin::sim::ExecutionState::TERMINATED) {
    _running.clear();
  }
}

void View::on_raiseView(const boost::shared_ptr<morlin::sdf::Model>& subprogram, bool current) {
  if (!_raiseTabOnModelChange || !_project) {
    return;
  }
  const auto model = _project->getModelController(subprogram);
  if (!model) {
    return;
  }
  const int index = openTab(model);
  if (current) {
    _current = index;
  }
}

} // namespace project
} // namespace canvo
