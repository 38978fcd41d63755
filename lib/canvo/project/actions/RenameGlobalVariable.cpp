/*
 * Switches a global variable between two names that are both fixed when the action is made.
 */
#include "canvo/project/actions/RenameGlobalVariable.h"

#include <QCoreApplication>

#include "morlin/model/GlobalVariable.h"

namespace canvo {
namespace project {
namespace actions {

// The variable must not be null, since its name is read in the initializer list. A rename made
// between construction and the first redo is not noticed: undo still returns to the name read
// here.
RenameGlobalVariable::RenameGlobalVariable(const boost::shared_ptr<morlin::model::GlobalVariable>& variable,
                                           const QString& name)
    : Action(RenameGlobalVariableId, false), _variable(variable), _name(name.toStdString()),
      _oldName(variable->getVarName()) {
  setText(QCoreApplication::translate("canvo::project::actions::RenameGlobalVariable",
                                      "Rename global variable \"%1\" to \"%2\".")
              .arg(QString::fromStdString(_oldName))
              .arg(name));
}

void RenameGlobalVariable::redo() { _variable->setVarName(_name); }

void RenameGlobalVariable::undo() { _variable->setVarName(_oldName); }

} // namespace actions
} // namespace project
} // namespace canvo
