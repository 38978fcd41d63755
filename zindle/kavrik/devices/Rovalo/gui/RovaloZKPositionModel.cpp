/*
 * Adds no behaviour to the base model; the constructor passes the tab on.
 */
#include "RovaloZKPositionModel.h"

namespace rovalogui {

RovaloZKPositionModel::RovaloZKPositionModel(plugin::gui::DeviceWidget* tab) : PositionModel(tab) {}

RovaloZKPositionModel::~RovaloZKPositionModel() = default;

} // namespace rovalogui
