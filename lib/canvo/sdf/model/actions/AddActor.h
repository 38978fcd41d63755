#ifndef CANVO_SDF_MODEL_ACTIONS_ADDACTOR_H
#define CANVO_SDF_MODEL_ACTIONS_ADDACTOR_H

#include "canvo/sdf/model/actions/Action.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

/// The addition of a block that the model has just added: the first redo finds it in place.
class AddActor : public Action {
public:
  AddActor(Model* model, const ModelItemPtr& item);

  void redo() override;
  void undo() override;
};

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo

#endif
