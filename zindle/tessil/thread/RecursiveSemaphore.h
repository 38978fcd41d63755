#ifndef TESSIL_THREAD_RECURSIVESEMAPHORE_H
#define TESSIL_THREAD_RECURSIVESEMAPHORE_H

#include "tessil/thread/Semaphore.h"

#include <cstdint>
#include <map>

namespace util {

/// A semaphore owned per thread: a thread that holds it takes it again without
/// waiting, and its tokens return only at its outermost release. Every nested
/// acquire and release must name the count of the thread's first acquire.
class RecursiveSemaphore : public Semaphore {
public:
  struct threadMapVal_t {
    std::int32_t depth;
    std::uint32_t tokens;
  };

  explicit RecursiveSemaphore(std::uint32_t n);
  ~RecursiveSemaphore() override;

  void acquire(std::uint32_t n) override;
  void release(std::uint32_t n) override;

  std::uint64_t getThreadId() const;

private:
  std::map<std::uint64_t, threadMapVal_t> _threadMap;
};

} // namespace util

#endif
