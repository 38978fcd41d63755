#include "plugin/simulation/PluginCallback.h"

namespace plugin {
namespace simulation {

PluginCallback::~PluginCallback() = default;

} // namespace simulation
} // namespace plugin
