/*
 * Builds a device's dialog as a DeviceWidget with a null second argument.
 */
#include "plugin/gui/DeviceDialog.h"

namespace plugin {
namespace gui {

DeviceDialog::DeviceDialog(DeviceDelegate& delegate) : DeviceWidget(delegate, nullptr) {}

DeviceDialog::~DeviceDialog() = default;

} // namespace gui
} // namespace plugin
