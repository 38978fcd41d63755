#include "plugin/gui/DeviceCallback.h"

namespace plugin {
namespace gui {

DeviceCallback::~DeviceCallback() = default;

} // namespace gui
} // namespace plugin
