/*
 * Keeps one folder text for the process behind a mutex; both are function-local statics, built on
 * first use.
 */
#include "plugin/simulation/ProjectFolder.h"

#include <mutex>

namespace plugin {
namespace simulation {

namespace {

std::mutex& folderMutex() {
  static std::mutex m;
  return m;
}

std::string& folder() {
  static std::string f;
  return f;
}

} // namespace

// Returns a copy made under the lock, so a later setProjectFolder cannot change the text the
// caller holds.
std::string projectFolder() {
  std::lock_guard<std::mutex> lock(folderMutex());
  return folder();
}

void setProjectFolder(const std::string& value) {
  std::lock_guard<std::mutex> lock(folderMutex());
  folder() = value;
}

} // namespace simulation
} // namespace plugin
