#ifndef PLUGIN_GUI_DEVICETOOLBAR_H
#define PLUGIN_GUI_DEVICETOOLBAR_H

#include "plugin/gui/DeviceWidget.h"

namespace plugin {
namespace gui {

/// A device's part of the editor's toolbar: expanding horizontally and minimum vertically, so
/// that it fills the toolbar's width.
class DeviceToolbar : public DeviceWidget {
  Q_OBJECT
public:
  explicit DeviceToolbar(DeviceDelegate& delegate);
  ~DeviceToolbar() override;
};

} // namespace gui
} // namespace plugin

#endif
