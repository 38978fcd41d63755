/*
 * Supplies the defaults of a GUI plug-in library: init and deinit do nothing, and both loaders
 * answer null, probe or not, until a library overrides them.
 */
#include "plugin/gui/Interface.h"

namespace plugin {
namespace gui {

Interface::Interface(const ::plugin::plugin::PluginInfo& info) : ::plugin::plugin::Interface(info) {}

Interface::~Interface() = default;

void Interface::init() const {}

void Interface::deinit() const {}

UnitWidget* Interface::loadUnitWidget(const char*, const char*, UnitDelegate&, bool) const { return nullptr; }

DeviceWidget* Interface::loadDeviceWidget(const char*, const char*, DeviceDelegate&, bool) const {
  return nullptr;
}

} // namespace gui
} // namespace plugin
