/*
 * Takes a global variable out of the underlying morlin project and adds the same object back on
 * undo, with the shared pointer holding it meanwhile.
 */
#include "canvo/project/actions/RemoveGlobalVariable.h"

#include <QCoreApplication>

#include "canvo/project/Project.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/Project.h"

namespace canvo {
namespace project {
namespace actions {

// The variable must not be null, as its name is read here for the text. The project is held as a
// plain pointer and has to outlive the action.
RemoveGlobalVariable::RemoveGlobalVariable(const boost::shared_ptr<morlin::model::GlobalVariable>& variable,
                                           Project* project)
    : Action(RemoveGlobalVariableId, false), _variable(variable), _project(project) {
  setText(QCoreApplication::translate("canvo::project::actions::RemoveGlobalVariable",
                                      "Remove global variable \"%1\".")
              .arg(QString::fromStdString(_variable->getVarName())));
}

void RemoveGlobalVariable::redo() { _project->morlinProject()->removeGlobalVariable(_variable); }

void RemoveGlobalVariable::undo() { _project->morlinProject()->addGlobalVariable(_variable); }

} // namespace actions
} // namespace project
} // namespace canvo
