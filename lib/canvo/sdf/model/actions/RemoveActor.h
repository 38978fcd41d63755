#ifndef CANVO_SDF_MODEL_ACTIONS_REMOVEACTOR_H
#define CANVO_SDF_MODEL_ACTIONS_REMOVEACTOR_H

#include "canvo/sdf/model/actions/Action.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

/// Removes a block; its nets are removed by commands of their own before it.
class RemoveActor : public Action {
public:
  RemoveActor(Model* model, const ModelItemPtr& item);

  void redo() override;
  void undo() override;
};

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo

#endif
