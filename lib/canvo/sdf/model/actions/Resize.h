#ifndef CANVO_SDF_MODEL_ACTIONS_RESIZE_H
#define CANVO_SDF_MODEL_ACTIONS_RESIZE_H

#include <QPointF>
#include <QSize>

#include "canvo/sdf/model/actions/Action.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

/// Gives a block a new size and position; size is always set before position.
class Resize : public Action {
public:
  Resize(Model* model, const ModelItemPtr& item, const QSize& size, const QPointF& position, bool merge);

  void redo() override;
  void undo() override;
  bool mergeWith(const QUndoCommand* other) override;

private:
  QPointF _oldPosition;
  QPointF _newPosition;
  QSize _oldSize;
  QSize _newSize;
};

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo

#endif
