#include "plugin/plugin/ConfigCallback.h"

namespace plugin {
namespace plugin {

ConfigCallback::~ConfigCallback() = default;

} // namespace plugin
} // namespace plugin
