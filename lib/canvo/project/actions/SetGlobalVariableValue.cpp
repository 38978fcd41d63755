/*
 * Sets a global variable's value and restores the former one on undo. Reading goes to the model
 * variable, writing through the wrapper the project returns for it.
 */
#include "canvo/project/actions/SetGlobalVariableValue.h"

#include <QCoreApplication>

#include "canvo/project/Project.h"
#include "morlin/model/GlobalVariable.h"
#include "tessil/Exception.h"

namespace canvo {
namespace project {
namespace actions {

SetGlobalVariableValue::SetGlobalVariableValue(const GlobalVariablePtr& variable,
                                               const tyk::core::variant::Variant& value)
    : Action(SetGlobalVariableValueId, false), _variable(variable ? variable->variable() : nullptr),
      _project(variable ? variable->project() : nullptr), _value(value) {
  // A null wrapper gives two null members above, so this one check covers it too and lets the code
  // below use the wrapper freely.
  if (!_variable || !_project) {
    throw util::Exception("Cannot set the value of a global variable without its variable and project.");
  }
  setText(QCoreApplication::translate("canvo::project::actions::SetGlobalVariableValue",
                                      "Set value of global variable %1 to %2.")
              .arg(variable->name())
              .arg(QString::fromStdString(value.toString())));
}

void SetGlobalVariableValue::apply(const tyk::core::variant::Variant& value) {
  // When the project has no wrapper for the variable, nothing is written and no error is raised.
  if (const GlobalVariablePtr wrapper = _project->getGlobalVariable(_variable)) {
    wrapper->setValue(value);
  }
}

void SetGlobalVariableValue::redo() {
  // Taken before apply(), which would otherwise replace the value undo needs.
  _old = _variable->read();
  apply(_value);
}

void SetGlobalVariableValue::undo() { apply(_old); }

} // namespace actions
} // namespace project
} // namespace canvo
