/*
 * Gives the calling thread a better nice value and shorter turns, and words the outcome as one
 * message. raise() holds the decisions and reaches the system through the virtual calls, so a
 * replacement object sees the same sequence: policy, nice value, change of nice, short turns. A
 * refusal by the system changes the message and is not an error.
 */
#include "morlin/sim/ThreadPriority.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

namespace morlin {
namespace sim {

// Before C++17 a static constexpr member needs this definition outside the class once it is used
// by reference.
constexpr int ThreadPriority::RaisedNice;
constexpr unsigned long ThreadPriority::ShortTurnNs;

namespace {

const ThreadPriority systemCalls;
std::atomic<const ThreadPriority*> installed{&systemCalls};

/// The calling thread's id: a nice value set with it applies to this thread alone.
id_t threadId() { return static_cast<id_t>(syscall(SYS_gettid)); }

const char* policyName(int policy) {
  switch (policy) {
  case SCHED_FIFO:
    return "SCHED_FIFO";
  case SCHED_RR:
    return "SCHED_RR";
#ifdef SCHED_DEADLINE
  case SCHED_DEADLINE:
    return "SCHED_DEADLINE";
#endif
  default:
    return "a real-time policy";
  }
}

} // namespace

ThreadPriority::~ThreadPriority() = default;

void ThreadPriority::policyOf(int& policy, int& priority) const {
  sched_param parameters{};
  policy = SCHED_OTHER;
  priority = 0;
  if (pthread_getschedparam(pthread_self(), &policy, &parameters) == 0) {
    priority = parameters.sched_priority;
  }
}

int ThreadPriority::nice() const {
  // getpriority() can return -1 as a real nice value, so only errno, cleared beforehand, tells a
  // failure. A failure reads as nice 0.
  errno = 0;
  const int value = getpriority(PRIO_PROCESS, threadId());
  return errno == 0 ? value : 0;
}

bool ThreadPriority::setNice(int value) const { return setpriority(PRIO_PROCESS, threadId(), value) == 0; }

bool ThreadPriority::shortenTurns(int nice) const {
  // The kernel's sched_attr; the C library has no wrapper for sched_setattr.
  struct Attributes {
    std::uint32_t size;
    std::uint32_t policy;
    std::uint64_t flags;
    std::int32_t nice;
    std::uint32_t priority;
    std::uint64_t runtime;
    std::uint64_t deadline;
    std::uint64_t period;
  } attributes{};
  attributes.size = sizeof attributes;
  attributes.policy = SCHED_OTHER;
  // The call sets policy and nice value together; with the field left at zero it would undo a nice
  // value raised just before.
  attributes.nice = nice;
  attributes.runtime = ShortTurnNs;
  return syscall(SYS_sched_setattr, 0, &attributes, 0) == 0;
}

tyk::core::Message ThreadPriority::raise() const {
  int policy = SCHED_OTHER;
  int priority = 0;
  policyOf(policy, priority);
  if (policy != SCHED_OTHER && policy != SCHED_BATCH && policy != SCHED_IDLE) {
    return TYK_MESSAGE("morlin::sim::ThreadPriority",
                       "Priority of simulation thread stays at real-time priority %1 of %2")
        .arg(priority)
        .arg(policyName(policy));
  }
  const int before = nice();
  tyk::core::Message got;
  // Lower numbers mean higher priority: a thread started at -15 stays there, while one at 0 goes
  // on to ask for -10.
  if (before <= RaisedNice) {
    got = TYK_MESSAGE("morlin::sim::ThreadPriority", "Priority of simulation thread stays at nice %1")
              .arg(before);
  } else if (!setNice(RaisedNice)) {
    got = TYK_MESSAGE("morlin::sim::ThreadPriority",
                      "Priority of simulation thread stays at nice %1: the system allows no higher priority")
              .arg(before);
  } else {
    got = TYK_MESSAGE("morlin::sim::ThreadPriority",
                      "Priority of simulation thread raised from nice %1 to nice %2")
              .arg(before)
              .arg(nice());
  }
  // Restricted to SCHED_OTHER because shortenTurns() writes that policy and would take a batch or
  // idle thread out of its own. The line then ends with 100 microseconds, from 100000 / 1000.
  if (policy == SCHED_OTHER && shortenTurns(nice())) {
    return TYK_MESSAGE("morlin::sim::ThreadPriority", "%1; it asks for turns of %2 microseconds")
        .arg(got)
        .arg(static_cast<long long>(ShortTurnNs / 1000));
  }
  return got;
}

const ThreadPriority& ThreadPriority::current() { return *installed.load(std::memory_order_acquire); }

void ThreadPriority::setCurrent(const ThreadPriority* priority) {
  installed.store(priority ? priority : &systemCalls, std::memory_order_release);
}

} // namespace sim
} // namespace morlin
