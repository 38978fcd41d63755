#include "plugin/plugin/Plugin.h"

namespace plugin {
namespace plugin {

Plugin::~Plugin() = default;

void Plugin::remove() { delete this; }

} // namespace plugin
} // namespace plugin
