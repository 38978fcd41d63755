#ifndef CANVO_PROJECT_ACTIONS_SETVARIABLETYPE_H
#define CANVO_PROJECT_ACTIONS_SETVARIABLETYPE_H

#include <QString>

#include "canvo/project/Variable.h"
#include "canvo/project/actions/Action.h"

namespace canvo {
namespace project {
namespace actions {

/// Selects another type for a variable whose type is a template; undo selects the type it had at
/// construction. The project view raises no tab for the change.
class SetVariableType : public Action {
public:
  SetVariableType(const VariablePtr& variable, const QString& type);
  void redo() override;
  void undo() override;

private:
  void apply(const QString& type);

  VariablePtr _variable;
  QString _type;
  QString _oldType;
};

} // namespace actions
} // namespace project
} // namespace canvo

#endif
