#ifndef PLUGIN_GUI_DEVICEDIALOG_H
#define PLUGIN_GUI_DEVICEDIALOG_H

#include "plugin/gui/DeviceWidget.h"

namespace plugin {
namespace gui {

/// A device's dialog, shown by the editor in a window of its own; the editor asks it for its
/// component-library actions.
class DeviceDialog : public DeviceWidget {
  Q_OBJECT
public:
  explicit DeviceDialog(DeviceDelegate& delegate);
  ~DeviceDialog() override;
};

} // namespace gui
} // namespace plugin

#endif
