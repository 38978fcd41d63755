#include "canvo/project/actions/Action.h"

namespace canvo {
namespace project {
namespace actions {

Action::Action(CommandId id, bool merge) : QUndoCommand(nullptr), _id(id), _merge(merge) {}

Action::~Action() = default;

} // namespace actions
} // namespace project
} // namespace canvo
