#ifndef CANVO_SDF_MODEL_ACTIONS_ACTION_H
#define CANVO_SDF_MODEL_ACTIONS_ACTION_H

#include "canvo/project/actions/Action.h"
#include "canvo/sdf/model/ModelItem.h"

namespace canvo {
namespace sdf {
namespace model {

class Model;

namespace actions {

/// The base of the diagram's undo commands: the editing model and the item the command concerns,
/// held by shared pointer so that a removed item comes back as the same object.
class Action : public project::actions::Action {
public:
  Action(Model* model, const ModelItemPtr& item, CommandId id, bool merge);
  ~Action() override;

  Model* model() const { return _model; }
  const ModelItemPtr& modelItem() const { return _modelItem; }

protected:
  Model* _model;
  ModelItemPtr _modelItem;
};

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo

#endif
