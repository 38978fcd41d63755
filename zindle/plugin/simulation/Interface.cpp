/*
 * Answers null for every unit and device type id, so a library overrides just the creation
 * operations it serves.
 */
#include "plugin/simulation/Interface.h"

namespace plugin {
namespace simulation {

Interface::Interface(const ::plugin::plugin::PluginInfo& info) : ::plugin::plugin::Interface(info) {}

Interface::~Interface() = default;

Unit* Interface::loadUnit(const char*, UnitDelegate&) const { return nullptr; }

Device* Interface::loadDevice(const char*, DeviceDelegate&, Device*) const { return nullptr; }

} // namespace simulation
} // namespace plugin
