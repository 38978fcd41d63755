#ifndef KAVRIK_DEVICES_ROVALO_GUI_ROVALOZKPOSITIONDELEGATE_H
#define KAVRIK_DEVICES_ROVALO_GUI_ROVALOZKPOSITIONDELEGATE_H

#include "PositionDelegate.h"

namespace rovalogui {

/// The cell editors of the arm edition's position table: its axis cells use a
/// `RovaloZKPositionEditor`.
class RovaloZKPositionDelegate : public PositionDelegate {
  Q_OBJECT
public:
  explicit RovaloZKPositionDelegate(QObject* parent);
  ~RovaloZKPositionDelegate() override;

protected:
  PositionEditor* makePositionEditor(QWidget* parent) const override;
};

} // namespace rovalogui

#endif
