#ifndef TESSIL_PLUGINLOADER_PLUGINLOADER_H
#define TESSIL_PLUGINLOADER_PLUGINLOADER_H

#include <string>
#include <vector>

#include <boost/filesystem/path.hpp>

#include "tessil/XmlString.h"

namespace util {

/// Finds plug-in libraries ("lib" + name + ".so") in a type's folder, then in the global folders,
/// opens them with the dynamic loader and hands out their interface object. Libraries stay loaded
/// until the process ends.
class PluginLoader {
public:
  static PluginLoader& singleton();

  void init() {}
  void done() {}

  void addGlobalSearchPath(const boost::filesystem::path& folder);

  /// Sets `pluginInterface` to the object that the library's entry function hands out, or to
  /// null when the library is not declared, not found, cannot be opened or lacks the entry.
  template <class Interface_t>
  void load(const XmlString& symbol, const XmlString& libraryName, const boost::filesystem::path& folder,
            Interface_t*& pluginInterface) const {
    pluginInterface = nullptr;
    void* entry = findEntry(symbol, libraryName, folder);
    if (entry) {
      reinterpret_cast<void (*)(Interface_t*&)>(entry)(pluginInterface);
    }
  }

  /// The address of the entry function, or null; failures are logged.
  void* findEntry(const XmlString& symbol, const XmlString& libraryName,
                  const boost::filesystem::path& folder) const;

  /// Whether a library name is safe to put into a file name: [A-Za-z0-9_.+-]+ without "..".
  static bool isValidLibraryName(const std::string& name);

private:
  PluginLoader() = default;

  std::vector<boost::filesystem::path> _folders;
};

} // namespace util

#endif
