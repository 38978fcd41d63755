#ifndef CANVO_SDF_MODEL_ACTIONS_REMOVETEXT_H
#define CANVO_SDF_MODEL_ACTIONS_REMOVETEXT_H

#include "canvo/sdf/model/actions/Action.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

/// Removes a comment.
class RemoveText : public Action {
public:
  RemoveText(Model* model, const ModelItemPtr& item);

  void redo() override;
  void undo() override;
};

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo

#endif
