#include "plugin/gui/PluginCallback.h"

namespace plugin {
namespace gui {

PluginCallback::~PluginCallback() = default;

} // namespace gui
} // namespace plugin
