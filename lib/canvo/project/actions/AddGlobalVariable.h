#ifndef CANVO_PROJECT_ACTIONS_ADDGLOBALVARIABLE_H
#define CANVO_PROJECT_ACTIONS_ADDGLOBALVARIABLE_H

#include <string>

#include <QString>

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

/// Adds a new global variable, made once at construction; undo removes that same variable.
class AddGlobalVariable : public Action {
public:
  /// Throws util::Exception when no type of that XML id is registered.
  AddGlobalVariable(const QString& name, const std::string& type, Project* project);
  void redo() override;
  void undo() override;

  boost::shared_ptr<morlin::model::GlobalVariable> variable() const { return _variable; }

private:
  Project* _project;
  boost::shared_ptr<morlin::model::GlobalVariable> _variable;
};

} // namespace actions
} // namespace project
} // namespace canvo

#endif
