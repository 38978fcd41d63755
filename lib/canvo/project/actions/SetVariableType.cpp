/*
 * Switches a variable between two types, both fixed at construction, through one shared step that
 * holds back tab raising.
 */
#include "canvo/project/actions/SetVariableType.h"

#include <QCoreApplication>

#include "canvo/project/Project.h"
#include "canvo/project/View.h"

namespace canvo {
namespace project {
namespace actions {

SetVariableType::SetVariableType(const VariablePtr& variable, const QString& type)
    : Action(SetVariableTypeId, false), _variable(variable), _type(type), _oldType(variable->type()) {
  setText(QCoreApplication::translate("canvo::project::actions::SetVariableType",
                                      "Set variable type from \"%1\" to \"%2\".")
              .arg(_oldType)
              .arg(_type));
}

void SetVariableType::apply(const QString& type) {
  Project* const project = _variable->project();
  // The blocker is a named local so that it lives until the end of the function and covers
  // setType(). A variable without a project gives it a null view.
  View::RaiseTabBlocker blocker(project ? project->view() : nullptr);
  _variable->setType(type);
}

void SetVariableType::redo() { apply(_type); }

void SetVariableType::undo() { apply(_oldType); }

} // namespace actions
} // namespace project
} // namespace canvo
