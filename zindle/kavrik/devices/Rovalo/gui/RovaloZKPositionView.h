#ifndef KAVRIK_DEVICES_ROVALO_GUI_ROVALOZKPOSITIONVIEW_H
#define KAVRIK_DEVICES_ROVALO_GUI_ROVALOZKPOSITIONVIEW_H

#include "PositionView.h"

namespace rovalogui {

/// The arm edition's position table: its speed dialog is a `RovaloZKSpeedEditor`.
class RovaloZKPositionView : public PositionView {
  Q_OBJECT
public:
  explicit RovaloZKPositionView(plugin::gui::DeviceWidget* tab);
  ~RovaloZKPositionView() override;

protected:
  SpeedEditor* makeSpeedEditor() override;
};

} // namespace rovalogui

#endif
