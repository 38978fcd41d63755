#include "ManipulatorDialog.h"

namespace rovalogui {

ManipulatorDialog::ManipulatorDialog(plugin::gui::DeviceDelegate& delegate, QWidget* parent)
    : DeviceWidget(delegate, parent) {}

ManipulatorDialog::~ManipulatorDialog() = default;

} // namespace rovalogui
