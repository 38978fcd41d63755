/*
 * Adds no behaviour to the base dialog; the parent is passed on.
 */
#include "RovaloZKSpeedEditor.h"

namespace rovalogui {

RovaloZKSpeedEditor::RovaloZKSpeedEditor(QWidget* parent) : SpeedEditor(parent) {}

RovaloZKSpeedEditor::~RovaloZKSpeedEditor() = default;

} // namespace rovalogui
