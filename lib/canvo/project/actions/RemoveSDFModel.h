#ifndef CANVO_PROJECT_ACTIONS_REMOVESDFMODEL_H
#define CANVO_PROJECT_ACTIONS_REMOVESDFMODEL_H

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

/// Removes a subprogram from its project; undo adds it again and, when asked, raises its tab.
class RemoveSDFModel : public Action {
public:
  RemoveSDFModel(const boost::shared_ptr<morlin::sdf::Model>& subprogram, bool raise, View* view);
  void redo() override;
  void undo() override;

private:
  boost::shared_ptr<morlin::sdf::Model> _subprogram;
  bool _raise;
  View* _view;
};

} // namespace actions
} // namespace project
} // namespace canvo

#endif
