/*
 * Overrides the base view's factory method to supply another speed dialog, which gets the view as
 * its parent.
 */
#include "RovaloZKPositionView.h"

#include "RovaloZKSpeedEditor.h"

namespace rovalogui {

RovaloZKPositionView::RovaloZKPositionView(plugin::gui::DeviceWidget* tab) : PositionView(tab) {}

RovaloZKPositionView::~RovaloZKPositionView() = default;

SpeedEditor* RovaloZKPositionView::makeSpeedEditor() { return new RovaloZKSpeedEditor(this); }

} // namespace rovalogui
