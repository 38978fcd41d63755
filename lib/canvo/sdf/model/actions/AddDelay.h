#ifndef CANVO_SDF_MODEL_ACTIONS_ADDDELAY_H
#define CANVO_SDF_MODEL_ACTIONS_ADDDELAY_H

#include <cstdint>

#include "canvo/sdf/model/actions/Action.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

/// Gives the edge into the target connector the delay the graph needs: 1 for a self-loop or a
/// cycle without delay, else 0.
class AddDelay : public Action {
public:
  AddDelay(Model* model, const ModelItemPtr& con1, const ModelItemPtr& con2);

  void redo() override;
  void undo() override;

private:
  ModelItemPtr _con1;
  ModelItemPtr _con2;
  std::uint32_t _oldDelay = 0;
};

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo

#endif
