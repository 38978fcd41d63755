/*
 * Builds a device's toolbar widget without a parent and fixes only its size policy.
 */
#include "plugin/gui/DeviceToolbar.h"

namespace plugin {
namespace gui {

DeviceToolbar::DeviceToolbar(DeviceDelegate& delegate) : DeviceWidget(delegate, nullptr) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

DeviceToolbar::~DeviceToolbar() = default;

} // namespace gui
} // namespace plugin
