/*
 * Turns a library name and a symbol into the address of a function in a shared library. findEntry
 * checks the name, asks the thread's batch for an earlier answer, then walks the type folder and
 * the global folders. A file must resolve to a place inside its folder, open, and pass the
 * contract check if one is asked for, before its symbol is looked up; a candidate that fails is
 * reported and the next folder is tried. Handles are not closed here, which keeps remembered
 * addresses valid. Resolved paths are shared between threads under a mutex, while a batch serves
 * the thread it was made on.
 */
#include "tessil/pluginloader/PluginLoader.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <boost/filesystem/operations.hpp>

#include "tessil/Log.h"

namespace util {

namespace {

// Both paths are resolved through links first, then compared component by component. A plain
// string prefix would not do: "/a/plugins/libx.so" starts with "/a/plug", but here "plugins"
// differs from "plug" and the answer is false. A path that cannot be resolved counts as outside.
bool liesInside(const boost::filesystem::path& candidate, const boost::filesystem::path& folder) {
  boost::system::error_code error;
  const boost::filesystem::path file = boost::filesystem::canonical(candidate, error);
  if (error) {
    return false;
  }
  const boost::filesystem::path root = boost::filesystem::canonical(folder, error);
  if (error) {
    return false;
  }
  boost::filesystem::path::const_iterator f = file.begin();
  for (boost::filesystem::path::const_iterator r = root.begin(); r != root.end(); ++r, ++f) {
    if (f == file.end() || *f != *r) {
      return false;
    }
  }
  return true;
}

// Reading dlerror also clears it, so call this once, directly after the dl call that failed.
std::string loaderError() {
  const char* text = dlerror();
  return text ? std::string(": ") + text : std::string("!");
}

/// Asks the library which plug-in contract it was built against; a library that answers another
/// version, or none, is refused: the answer is the reason, empty when the library is accepted.
std::string contractVersionRefusal(void* library, const boost::filesystem::path& file, int expected) {
  dlerror();
  void* symbol = dlsym(library, "pluginContractVersion");
  if (!symbol) {
    return "Refusing plugin library \"" + file.string() +
           "\": it reports no plugin contract version, this host needs version " + std::to_string(expected) +
           "!";
  }
  // dlsym carries no type, so the library must export this function with exactly this form: no
  // arguments, int result.
  const int found = reinterpret_cast<int (*)()>(symbol)();
  if (found != expected) {
    return "Refusing plugin library \"" + file.string() +
           "\": it was built against plugin contract version " + std::to_string(found) +
           ", this host needs version " + std::to_string(expected) + "!";
  }
  return std::string();
}

/// The outermost batch alive on this thread, if any.
thread_local PluginLoader::Batch* currentBatch = nullptr;

} // namespace

// A nested batch finds the pointer already set and leaves it alone in both constructor and
// destructor, so entries keep going to the outer one. A batch must end on the thread that created
// it, because the pointer is per thread.
PluginLoader::Batch::Batch() : _outermost(currentBatch == nullptr) {
  if (_outermost) {
    currentBatch = this;
  }
}

PluginLoader::Batch::~Batch() {
  if (_outermost) {
    currentBatch = nullptr;
  }
}

PluginLoader& PluginLoader::singleton() {
  static PluginLoader loader;
  return loader;
}

// Folders are searched in the order they were added. findEntry reads this list without a lock, so
// add them before other threads start loading.
void PluginLoader::addGlobalSearchPath(const boost::filesystem::path& folder) { _folders.push_back(folder); }

bool PluginLoader::isValidLibraryName(const std::string& name) {
  // Since '/' is not an allowed character either, the name stays a single file name: "a.b" passes,
  // "a..b" and "a/b" do not.
  if (name.empty() || name.find("..") != std::string::npos) {
    return false;
  }
  for (char c : name) {
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                         c == '_' || c == '.' || c == '+' || c == '-';
    if (!allowed) {
      return false;
    }
  }
  return true;
}

std::string PluginLoader::insidePath(const boost::filesystem::path& candidate,
                                     const boost::filesystem::path& folder) const {
  // The file the candidate names now (through any links); a different file is resolved again.
  struct stat file;
  if (::stat(candidate.c_str(), &file) != 0) {
    return {};
  }
  const auto key = std::make_pair(folder.string(), candidate.filename().string());
  {
    std::lock_guard<std::mutex> lock(_resolvedMutex);
    const auto known = _resolved.find(key);
    if (known != _resolved.end() && known->second.device == file.st_dev &&
        known->second.inode == file.st_ino) {
      return known->second.path;
    }
  }
  boost::system::error_code error;
  std::string path;
  if (liesInside(candidate, folder)) {
    path = boost::filesystem::canonical(candidate, error).string();
    if (error) {
      path.clear();
    }
  }
  // The lock was not held while resolving, so two threads may both do the work for one key; the
  // later one just overwrites the entry. An empty path is stored too, so a refused file is not
  // resolved again.
  std::lock_guard<std::mutex> lock(_resolvedMutex);
  _resolved[key] = Resolved{static_cast<unsigned long long>(file.st_dev),
                            static_cast<unsigned long long>(file.st_ino), path};
  return path;
}

void* PluginLoader::findEntry(const XmlString& symbol, const XmlString& libraryName,
                              const boost::filesystem::path& typeFolder, std::optional<int> contractVersion,
                              std::string* failure) const {
  if (libraryName.isEmpty()) {
    return nullptr;
  }
  tessil::Log& log = tessil::Log::singleton();
  // The caller may show the reason to the person, so it gets the very line the log gets.
  const auto fail = [&log, failure](const std::string& reason) {
    log << tessil::Log::Error << reason << '\n';
    if (failure) {
      *failure = reason;
    }
  };
  const std::string name = libraryName.toStdString();
  if (!isValidLibraryName(name)) {
    fail("Invalid plugin library name \"" + name +
         "\": only letters, digits, '_', '.', '+' and '-' are allowed, and no \"..\"!");
    return nullptr;
  }
  const std::string fileName = "lib" + name + ".so";
  const std::string entrySymbol = symbol.toStdString();
  std::string batchKey;
  if (currentBatch) {
    // The '\0' separators keep neighbouring parts apart, so symbol "ab" with library "c" differs
    // from "a" with "bc". A relative folder counts as empty because it is not searched, and "-"
    // stands for no contract version.
    batchKey = entrySymbol + '\0' + name + '\0' + (typeFolder.is_absolute() ? typeFolder.string() : std::string()) +
               '\0' + (contractVersion ? std::to_string(*contractVersion) : std::string("-"));
    const auto known = currentBatch->_found.find(batchKey);
    if (known != currentBatch->_found.end()) {
      return known->second;
    }
  }
  log << tessil::Log::Verbose
      << TYK_MESSAGE("tessil::PluginLoader", "Loading symbol \"%1\" from \"%2\"").arg(entrySymbol).arg(fileName)
      << '\n';

  // A type folder that is empty or relative (a type embedded in a project file) would be looked up
  // against the current directory: only the global folders serve such a type.
  std::vector<boost::filesystem::path> folders;
  if (typeFolder.is_absolute()) {
    folders.push_back(typeFolder);
  }
  folders.insert(folders.end(), _folders.begin(), _folders.end());
  // Separates a file that is nowhere from one that was found but rejected, whose own reason must
  // not be replaced by the "Unable to locate" message below.
  bool found = false;
  for (const boost::filesystem::path& folder : folders) {
    const boost::filesystem::path candidate = folder / fileName;
    boost::system::error_code error;
    if (!boost::filesystem::exists(candidate, error)) {
      continue;
    }
    found = true;
    const std::string path = insidePath(candidate, folder);
    if (path.empty()) {
      fail("Failed to load \"" + candidate.string() + "\": it lies outside \"" + folder.string() + "\"!");
      continue;
    }
    void* library = dlopen(path.c_str(), RTLD_LAZY);
    if (!library) {
      fail("Failed to load \"" + candidate.string() + "\"" + loaderError());
      continue;
    }
    if (contractVersion) {
      const std::string refusal = contractVersionRefusal(library, candidate, *contractVersion);
      if (!refusal.empty()) {
        fail(refusal);
        continue;
      }
    }
    // Drops any older error. If the symbol exists with a null address, dlsym sets no error, and
    // stale text would otherwise end up in the message.
    dlerror();
    void* entry = dlsym(library, entrySymbol.c_str());
    if (!entry) {
      fail("Failed to look up symbol \"" + entrySymbol + "\"" + loaderError());
      continue;
    }
    if (currentBatch) {
      // Successes alone are remembered; a failed look-up is searched and logged again on the next
      // call.
      currentBatch->_found.emplace(batchKey, entry);
    }
    return entry;
  }
  if (!found) {
    fail("Unable to locate shared library \"" + fileName + "\"!");
  }
  return nullptr;
}

} // namespace util
