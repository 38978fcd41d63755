#include "YieldCounter.h"

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

thread_local int yields = 0;

} // namespace

// The program's own sched_yield goes before the C library's, for the libraries as well (the link
// exports it): each call is counted, then made.
extern "C" int sched_yield() noexcept {
  ++yields;
  return static_cast<int>(syscall(SYS_sched_yield));
}

namespace simtest {

int yieldsOfThisThread() { return yields; }

} // namespace simtest
