#ifndef CANVO_PROJECT_ACTIONS_ADDSDFMODEL_H
#define CANVO_PROJECT_ACTIONS_ADDSDFMODEL_H

#include <boost/shared_ptr.hpp>

#include "canvo/project/actions/Action.h"

namespace morlin {
namespace sdf {
class Model;
}
} // namespace morlin

namespace canvo {
namespace project {

class View;

namespace actions {

/// Adds a subprogram to its project and raises its tab; undo removes it again.
class AddSDFModel : public Action {
public:
  AddSDFModel(const boost::shared_ptr<morlin::sdf::Model>& subprogram, View* view);
  void redo() override;
  void undo() override;

private:
  boost::shared_ptr<morlin::sdf::Model> _subprogram;
  View* _view;
};

} // namespace actions
} // namespace project
} // namespace canvo

#endif
