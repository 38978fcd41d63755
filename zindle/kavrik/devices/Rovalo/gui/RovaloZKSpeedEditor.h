#ifndef KAVRIK_DEVICES_ROVALO_GUI_ROVALOZKSPEEDEDITOR_H
#define KAVRIK_DEVICES_ROVALO_GUI_ROVALOZKSPEEDEDITOR_H

#include "SpeedEditor.h"

namespace rovalogui {

/// The speed dialog of the arm edition's position table; the same as `SpeedEditor`.
class RovaloZKSpeedEditor : public SpeedEditor {
  Q_OBJECT
public:
  explicit RovaloZKSpeedEditor(QWidget* parent);
  ~RovaloZKSpeedEditor() override;
};

} // namespace rovalogui

#endif
