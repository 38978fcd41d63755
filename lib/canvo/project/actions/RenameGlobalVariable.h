#ifndef CANVO_PROJECT_ACTIONS_RENAMEGLOBALVARIABLE_H
#define CANVO_PROJECT_ACTIONS_RENAMEGLOBALVARIABLE_H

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
namespace actions {

/// Renames a global variable; undo gives back the name it had at construction.
class RenameGlobalVariable : public Action {
public:
  RenameGlobalVariable(const boost::shared_ptr<morlin::model::GlobalVariable>& variable, const QString& name);
  void redo() override;
  void undo() override;

private:
  boost::shared_ptr<morlin::model::GlobalVariable> _variable;
  std::string _name;
  std::string _oldName;
};

} // namespace actions
} // namespace project
} // namespace canvo

#endif
