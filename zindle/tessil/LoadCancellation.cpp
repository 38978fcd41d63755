/*
 * Holds one process-wide check function and turns its answer into a bool or an exception.
 */
#include "tessil/LoadCancellation.h"

#include <atomic>

namespace util {

namespace {

std::atomic<LoadCancellation::Check> installedCheck{nullptr};

} // namespace

void LoadCancellation::setCheck(Check check) { installedCheck = check; }

bool LoadCancellation::cancelled() {
  // Loaded once, so the pointer tested is the one called even if another thread removes the check
  // in between.
  const Check check = installedCheck.load(std::memory_order_relaxed);
  return check && check();
}

void LoadCancellation::throwIfCancelled() {
  if (cancelled()) {
    throw LoadCancelled();
  }
}

LoadCancelled::LoadCancelled() : Exception("The loading of the project was cancelled.") {}

} // namespace util
