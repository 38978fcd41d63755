#ifndef TESSIL_THREAD_RECURSIVEMUTEXLOCK_H
#define TESSIL_THREAD_RECURSIVEMUTEXLOCK_H

#include "tessil/thread/RecursiveMutex.h"

#include <cstdint>

namespace util {

/// Holds one level of a RecursiveMutex for a scope. A condition variable calls
/// unlock() and lock() around its wait: unlock() releases every level the
/// thread holds, so a waiter never keeps out the thread that would wake it,
/// and lock() restores exactly that depth.
class RecursiveMutexLock {
public:
  explicit RecursiveMutexLock(RecursiveMutex& mutex) : _mutex(mutex) { _mutex.lock(); }
  RecursiveMutexLock(const RecursiveMutexLock&) = delete;
  RecursiveMutexLock& operator=(const RecursiveMutexLock&) = delete;
  ~RecursiveMutexLock() { _mutex.unlock(); }

  void unlock() {
    _savedDepth = _mutex._depth;
    for (std::int64_t i = 0; i < _savedDepth; ++i) {
      _mutex.unlock();
    }
  }

  void lock() {
    for (std::int64_t i = 0; i < _savedDepth; ++i) {
      _mutex.lock();
    }
  }

private:
  RecursiveMutex& _mutex;
  std::int64_t _savedDepth = 0;
};

} // namespace util

#endif
