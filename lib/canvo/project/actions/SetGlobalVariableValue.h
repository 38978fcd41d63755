#ifndef CANVO_PROJECT_ACTIONS_SETGLOBALVARIABLEVALUE_H
#define CANVO_PROJECT_ACTIONS_SETGLOBALVARIABLEVALUE_H

#include <boost/shared_ptr.hpp>

#include "canvo/project/GlobalVariable.h"
#include "canvo/project/actions/Action.h"
#include "tyk/core/variant/Variant.h"

namespace canvo {
namespace project {

class Project;

namespace actions {

/// Sets a global variable's value through the project's current wrapper of it, looked up anew on
/// every redo and undo; undo restores the stored value redo found.
class SetGlobalVariableValue : public Action {
public:
  SetGlobalVariableValue(const GlobalVariablePtr& variable, const tyk::core::variant::Variant& value);
  void redo() override;
  void undo() override;

private:
  void apply(const tyk::core::variant::Variant& value);

  boost::shared_ptr<morlin::model::GlobalVariable> _variable;
  Project* _project;
  tyk::core::variant::Variant _value;
  tyk::core::variant::Variant _old;
};

} // namespace actions
} // namespace project
} // namespace canvo

#endif
