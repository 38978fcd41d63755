#include "RovaloZKPositionView.h"

#include "RovaloZKSpeedEditor.h"

namespace rovalogui {

RovaloZKPositionView::RovaloZKPositionView(plugin::gui::DeviceWidget* tab) : PositionView(tab) {}

RovaloZKPositionView::~RovaloZKPositionView() = default;

SpeedEditor* RovaloZKPositionView::makeSpeedEditor() { return new RovaloZKSpeedEditor(this); }

QString RovaloZKPositionView::speedTitle(int row, int axis) const {
  return tr("Position") + QString::number(row + 1) + QLatin1Char(' ') + tr("Axis") +
         QString::number(axis + 1) + QStringLiteral(" - ") + tr("speed");
}

} // namespace rovalogui
