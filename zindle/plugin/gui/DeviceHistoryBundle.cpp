#include "plugin/gui/DeviceHistoryBundle.h"

namespace plugin {
namespace gui {

DeviceHistoryBundle::~DeviceHistoryBundle() = default;

} // namespace gui
} // namespace plugin
