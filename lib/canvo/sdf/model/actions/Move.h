#ifndef CANVO_SDF_MODEL_ACTIONS_MOVE_H
#define CANVO_SDF_MODEL_ACTIONS_MOVE_H

#include <QPointF>

#include "canvo/sdf/model/actions/SetData.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

/// Moves a block, connector or comment to the grid point nearest the requested position. A Move
/// pushed with the merge flag joins the Move of the same item before it.
class Move : public SetData {
public:
  Move(Model* model, const ModelItemPtr& item, const QPointF& position, bool merge);

  bool mergeWith(const QUndoCommand* other) override;
};

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo

#endif
