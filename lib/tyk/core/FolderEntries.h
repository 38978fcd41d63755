#ifndef TYK_CORE_FOLDERENTRIES_H
#define TYK_CORE_FOLDERENTRIES_H

#include <dirent.h>

#include <string>
#include <vector>

namespace tyk {
namespace core {

/// The names of a folder's entries in the order the system lists them ("." and ".." included);
/// empty when the folder is missing or cannot be read.
inline std::vector<std::string> folderEntries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) {
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    names.push_back(entry->d_name);
  }
  ::closedir(dir);
  return names;
}

} // namespace core
} // namespace tyk

#endif
