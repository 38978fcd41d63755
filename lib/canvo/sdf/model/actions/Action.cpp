#include "canvo/sdf/model/actions/Action.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

Action::Action(Model* model, const ModelItemPtr& item, CommandId id, bool merge)
    : project::actions::Action(id, merge), _model(model), _modelItem(item) {}

Action::~Action() = default;

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo
