#ifndef CANVO_PROJECT_ACTIONS_RENAMESDFMODEL_H
#define CANVO_PROJECT_ACTIONS_RENAMESDFMODEL_H

#include <QString>

#include <boost/shared_ptr.hpp>

#include "canvo/project/actions/Action.h"

namespace morlin {
namespace sdf {
class Model;
}
} // namespace morlin

namespace canvo {
namespace project {
namespace actions {

/// Renames a subprogram; undo gives it back the name it had when redo last ran.
class RenameSDFModel : public Action {
public:
  RenameSDFModel(const boost::shared_ptr<morlin::sdf::Model>& subprogram, const QString& name);
  void redo() override;
  void undo() override;

private:
  boost::shared_ptr<morlin::sdf::Model> _subprogram;
  QString _name;
  QString _oldName;
};

} // namespace actions
} // namespace project
} // namespace canvo

#endif
