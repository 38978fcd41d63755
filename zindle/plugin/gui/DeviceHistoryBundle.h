#ifndef PLUGIN_GUI_DEVICEHISTORYBUNDLE_H
#define PLUGIN_GUI_DEVICEHISTORYBUNDLE_H

#include "plugin/gui/HistoryBundle.h"

namespace plugin {
namespace gui {

/// The bundle a device widget's update receives.
class DeviceHistoryBundle : public HistoryBundle {
public:
  ~DeviceHistoryBundle() override;
};

} // namespace gui
} // namespace plugin

#endif
