#ifndef CANVO_SDF_MODEL_ACTIONS_REMOVEDELAY_H
#define CANVO_SDF_MODEL_ACTIONS_REMOVEDELAY_H

#include <cstdint>
#include <map>

#include "canvo/sdf/model/actions/Action.h"
#include "morlin/sdf/model/SDFedgeBundle.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

/// Clears the delays of the diagram that are no longer needed; undo gives them back.
class RemoveDelay : public Action {
public:
  explicit RemoveDelay(Model* model);

  void redo() override;
  void undo() override;

private:
  std::map<morlin::sdf::SDFedgeId, std::uint32_t> _cleared;
};

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo

#endif
