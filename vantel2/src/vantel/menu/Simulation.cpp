#include "vantel/menu/Simulation.h"

#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "tyk/qt/translation/Manager.h"

namespace vantel {
namespace menu {

Simulation::Simulation(QWidget* parent) : QMenu(parent) {
  connect(this, &QMenu::aboutToShow, this, &Simulation::on_aboutToShow);
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &Simulation::translate);
  translate();
}

void Simulation::translate() { setTitle(tr("&Simulation")); }

void Simulation::on_aboutToShow() {
  // The entries are the project's own actions: clear() deletes only actions the menu owns.
  clear();
  canvo::project::Project* const project = canvo::project::Manager::singleton()->activeProject();
  if (!project) {
    return;
  }
  addAction(project->startAllAction());
  addAction(project->startAction());
  addAction(project->suspendAction());
  addAction(project->terminateAction());
}

} // namespace menu
} // namespace vantel
