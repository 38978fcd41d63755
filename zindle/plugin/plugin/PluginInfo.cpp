/*
 * Builds a library's description by copying its three texts and four numbers into the object.
 */
#include "plugin/plugin/PluginInfo.h"

namespace plugin {
namespace plugin {

namespace {
// Constructing a std::string from a null pointer is undefined behaviour, so null has to be caught
// before the copy.
std::string textOrEmpty(const char* text) { return text ? std::string(text) : std::string(); }
} // namespace

PluginInfo::PluginInfo(const char* vendor, const char* name, const char* publisherUrl,
                       std::int32_t majorVersion, std::int32_t minorVersion, std::int32_t patchVersion,
                       std::int32_t buildVersion)
    : _vendor(textOrEmpty(vendor)), _name(textOrEmpty(name)), _publisherUrl(textOrEmpty(publisherUrl)),
      _majorVersion(majorVersion), _minorVersion(minorVersion), _patchVersion(patchVersion),
      _buildVersion(buildVersion) {}

} // namespace plugin
} // namespace plugin
