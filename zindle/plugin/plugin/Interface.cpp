/*
 * Stores a copy of the library's description and supplies empty defaults for both binding hooks.
 */
#include "plugin/plugin/Interface.h"

namespace plugin {
namespace plugin {

Interface::Interface(const PluginInfo& info) : _info(info) {}

Interface::~Interface() = default;

void Interface::init() const {}

void Interface::deinit() const {}

} // namespace plugin
} // namespace plugin
