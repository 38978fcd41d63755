#ifndef CANVO_SDF_MODEL_ACTIONS_REMOVENET_H
#define CANVO_SDF_MODEL_ACTIONS_REMOVENET_H

#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/model/actions/Action.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

/// The removal of a net: its edges leave the diagram with their rates and delays recorded, so that
/// undo puts them back as they were.
class RemoveNet : public Action {
public:
  RemoveNet(Model* model, const ModelItemPtr& net);

  void redo() override;
  void undo() override;

private:
  Model::RateMap _productions;
  Model::RateMap _consumptions;
  Model::RateMap _delays;
};

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo

#endif
