/*
 * Walks a folder tree with its own stack of directory iterators instead of recursion. The enter
 * step decides by canonical path whether a folder joins the stack, and the loop always works on
 * the innermost one, so a subfolder is finished before its parent continues.
 */
#include "morlin/gen/build/DescriptionScan.h"

#include <exception>
#include <set>
#include <vector>

#include <boost/filesystem/operations.hpp>

#include "tessil/Log.h"

namespace morlin {
namespace gen {
namespace build {

namespace fs = boost::filesystem;

namespace {

void logError(const std::string& text) { tessil::Log::singleton() << tessil::Log::Error << text << '\n'; }

} // namespace

void scanDescriptionFolder(const fs::path& folder, const std::function<void(const fs::path&)>& handle,
                           const std::string& errorPrefix) {
  boost::system::error_code error;
  if (!fs::is_directory(folder, error)) {
    return;
  }
  std::set<fs::path> visited;
  // The open folders, innermost last; a folder is read to its end before its parent goes on.
  std::vector<fs::directory_iterator> open;
  const auto enter = [&](const fs::path& path) {
    boost::system::error_code failure;
    const fs::path canonical = fs::canonical(path, failure);
    // The path is marked before the folder is opened, so an unreadable folder reached through two
    // links is logged once.
    if (failure || !visited.insert(canonical).second) {
      return;
    }
    fs::directory_iterator it(path, failure);
    if (failure) {
      logError("Cannot read the folder \"" + path.string() + "\": " + failure.message());
      return;
    }
    open.push_back(it);
  };
  enter(folder);
  while (!open.empty()) {
    fs::directory_iterator& it = open.back();
    if (it == fs::directory_iterator()) {
      open.pop_back();
      continue;
    }
    const fs::path path = it->path();
    boost::system::error_code failure;
    // Advance before handling the entry: enter may grow the vector and leave the reference
    // dangling.
    it.increment(failure);
    if (failure) {
      logError("Cannot read the folder \"" + path.parent_path().string() + "\": " + failure.message());
      // The end iterator makes the next round pop this folder; the entry already read is still
      // handled below.
      open.back() = fs::directory_iterator();
    }
    try {
      const fs::file_status status = fs::status(path, failure);
      if (failure) {
        continue;
      }
      if (fs::is_directory(status)) {
        enter(path);
      } else if (fs::is_regular_file(status)) {
        handle(path);
      }
    } catch (const std::exception& e) {
      logError(errorPrefix + e.what());
    }
  }
}

} // namespace build
} // namespace gen
} // namespace morlin
