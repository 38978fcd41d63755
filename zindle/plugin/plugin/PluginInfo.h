#ifndef PLUGIN_PLUGIN_PLUGININFO_H
#define PLUGIN_PLUGIN_PLUGININFO_H

#include <cstdint>
#include <string>

namespace plugin {
namespace plugin {

/// The description of one plug-in library: vendor, name, publisher address and four version
/// numbers, -1 meaning "no version".
class PluginInfo {
public:
  /// The texts are copied; a null text is taken as empty.
  PluginInfo(const char* vendor, const char* name, const char* publisherUrl, std::int32_t majorVersion,
             std::int32_t minorVersion, std::int32_t patchVersion, std::int32_t buildVersion);

  const char* vendor() const { return _vendor.c_str(); }
  const char* name() const { return _name.c_str(); }
  const char* publisherUrl() const { return _publisherUrl.c_str(); }
  std::int32_t majorVersion() const { return _majorVersion; }
  std::int32_t minorVersion() const { return _minorVersion; }
  std::int32_t patchVersion() const { return _patchVersion; }
  std::int32_t buildVersion() const { return _buildVersion; }

private:
  std::string _vendor;
  std::string _name;
  std::string _publisherUrl;
  std::int32_t _majorVersion;
  std::int32_t _minorVersion;
  std::int32_t _patchVersion;
  std::int32_t _buildVersion;
};

} // namespace plugin
} // namespace plugin

#endif
