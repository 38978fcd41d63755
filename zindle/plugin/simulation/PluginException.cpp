/*
 * Hands the text or message on to util::Exception, turning a null pointer into an empty text
 * first.
 */
#include "plugin/simulation/PluginException.h"

namespace plugin {
namespace simulation {

PluginException::PluginException(const char* message) : util::Exception(message ? message : "") {}

PluginException::PluginException(const tyk::core::Message& message) : util::Exception(message) {}

PluginException::~PluginException() = default;

} // namespace simulation
} // namespace plugin
