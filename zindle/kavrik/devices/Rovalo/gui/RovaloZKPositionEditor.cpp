/*
 * Adds no behaviour to the base editor; the constructor passes the parent on.
 */
#include "RovaloZKPositionEditor.h"

namespace rovalogui {

RovaloZKPositionEditor::RovaloZKPositionEditor(QWidget* parent) : PositionEditor(parent) {}

RovaloZKPositionEditor::~RovaloZKPositionEditor() = default;

} // namespace rovalogui
