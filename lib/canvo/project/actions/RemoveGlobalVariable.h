#ifndef CANVO_PROJECT_ACTIONS_REMOVEGLOBALVARIABLE_H
#define CANVO_PROJECT_ACTIONS_REMOVEGLOBALVARIABLE_H

#include <boost/shared_ptr.hpp>

#include "canvo/project/actions/Action.h"

namespace morlin {
namespace model {
class GlobalVariable;
}
} // namespace morlin

namespace canvo {
namespace project {

class Project;

namespace actions {

/// Removes a global variable; undo adds the same variable again.
class RemoveGlobalVariable : public Action {
public:
  RemoveGlobalVariable(const boost::shared_ptr<morlin::model::GlobalVariable>& variable, Project* project);
  void redo() override;
  void undo() override;

private:
  boost::shared_ptr<morlin::model::GlobalVariable> _variable;
  Project* _project;
};

} // namespace actions
} // namespace project
} // namespace canvo

#endif
