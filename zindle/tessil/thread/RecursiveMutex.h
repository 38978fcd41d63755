#ifndef TESSIL_THREAD_RECURSIVEMUTEX_H
#define TESSIL_THREAD_RECURSIVEMUTEX_H

#include <boost/thread/recursive_mutex.hpp>

#include <cstdint>

namespace util {

class RecursiveMutexLock;

/// A recursive mutex that knows how deep its owner holds it, so that a
/// condition wait can give up every level at once and take them all back.
/// The depth is touched only by the thread that holds the mutex.
class RecursiveMutex {
public:
  RecursiveMutex() = default;
  RecursiveMutex(const RecursiveMutex&) = delete;
  RecursiveMutex& operator=(const RecursiveMutex&) = delete;
  ~RecursiveMutex() = default;

  void lock() {
    _mutex.lock();
    ++_depth;
  }

  void unlock() {
    --_depth;
    _mutex.unlock();
  }

private:
  friend class RecursiveMutexLock;

  std::int64_t _depth = 0;
  boost::recursive_mutex _mutex;
};

} // namespace util

#endif
