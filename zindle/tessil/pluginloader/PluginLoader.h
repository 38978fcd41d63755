#ifndef TESSIL_PLUGINLOADER_PLUGINLOADER_H
#define TESSIL_PLUGINLOADER_PLUGINLOADER_H

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <boost/filesystem/path.hpp>

#include "tessil/XmlString.h"

namespace util {

namespace detail {
/// The contract version an interface class declares as `static constexpr int CONTRACT_VERSION`;
/// none for classes that declare no version.
template <class T, class = void> struct ContractVersionOf {
  static std::optional<int> get() { return std::nullopt; }
};
template <class T> struct ContractVersionOf<T, std::void_t<decltype(T::CONTRACT_VERSION)>> {
  static std::optional<int> get() { return int(T::CONTRACT_VERSION); }
};
} // namespace detail

/// Finds plug-in libraries ("lib" + name + ".so") in a type's folder (only when it is an absolute
/// path), then in the global folders, opens them with the dynamic loader and hands out their
/// interface object. Libraries stay loaded until the process ends.
class PluginLoader {
public:
  static PluginLoader& singleton();

  void init() {}
  void done() {}

  void addGlobalSearchPath(const boost::filesystem::path& folder);

  /// Sets `pluginInterface` to the object that the library's entry function hands out, or to
  /// null when the library is not declared, not found, cannot be opened or lacks the entry. When
  /// Interface_t declares a CONTRACT_VERSION, a library reporting another one is refused before
  /// its entry is called. `failure`, when given, receives the logged reason of a failed load.
  template <class Interface_t>
  void load(const XmlString& symbol, const XmlString& libraryName, const boost::filesystem::path& folder,
            Interface_t*& pluginInterface, std::string* failure = nullptr) const {
    pluginInterface = nullptr;
    void* entry =
        findEntry(symbol, libraryName, folder, detail::ContractVersionOf<Interface_t>::get(), failure);
    if (entry) {
      reinterpret_cast<void (*)(Interface_t*&)>(entry)(pluginInterface);
    }
  }

  /// The address of the entry function, or null; failures are logged, and the last one is also
  /// written to `failure` when given (an undeclared library is no failure and leaves it alone).
  /// With a contract version, only a library whose "pluginContractVersion" function answers that
  /// version is accepted.
  void* findEntry(const XmlString& symbol, const XmlString& libraryName,
                  const boost::filesystem::path& folder, std::optional<int> contractVersion = std::nullopt,
                  std::string* failure = nullptr) const;

  /// Whether a library name is safe to put into a file name: [A-Za-z0-9_.+-]+ without "..".
  static bool isValidLibraryName(const std::string& name);

  /// While a batch lives on a thread, the loader remembers on that thread each entry it found, so
  /// that making the sessions of a run looks each plug-in library up once instead of once per
  /// unit (three file look-ups each). Libraries stay loaded, so a remembered entry stays valid; the
  /// next batch (the next run) looks in the folders again. A batch inside another one adds nothing.
  class Batch {
  public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

  private:
    friend class PluginLoader;
    bool _outermost;
    /// By symbol, library name, type folder and contract version.
    std::map<std::string, void*> _found;
  };

private:
  PluginLoader() = default;

  /// The real path of a library file found in a folder, when it lies inside that folder; empty
  /// when it does not. Remembered per file while the file stays the same one, since resolving a
  /// path costs a system call per path component and a run loads a plug-in once per unit.
  std::string insidePath(const boost::filesystem::path& candidate,
                         const boost::filesystem::path& folder) const;

  std::vector<boost::filesystem::path> _folders;

  struct Resolved {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    std::string path;
  };
  mutable std::mutex _resolvedMutex;
  /// By folder and file name.
  mutable std::map<std::pair<std::string, std::string>, Resolved> _resolved;
};

} // namespace util

#endif
