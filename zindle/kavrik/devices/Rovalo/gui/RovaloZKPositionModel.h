#ifndef KAVRIK_DEVICES_ROVALO_GUI_ROVALOZKPOSITIONMODEL_H
#define KAVRIK_DEVICES_ROVALO_GUI_ROVALOZKPOSITIONMODEL_H

#include "PositionModel.h"

namespace plugin {
namespace gui {
class DeviceWidget;
}
} // namespace plugin

namespace rovalogui {

/// The stored arm positions as a table, for the arm edition; the same as `PositionModel`.
class RovaloZKPositionModel : public PositionModel {
  Q_OBJECT
public:
  explicit RovaloZKPositionModel(plugin::gui::DeviceWidget* tab);
  ~RovaloZKPositionModel() override;
};

} // namespace rovalogui

#endif
