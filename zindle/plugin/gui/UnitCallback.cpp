#include "plugin/gui/UnitCallback.h"

namespace plugin {
namespace gui {

UnitCallback::~UnitCallback() = default;

} // namespace gui
} // namespace plugin
