/*
 * Supplies the timed waits of a run through one replaceable clock. sleepFor() turns a duration
 * into an absolute deadline and goes through the virtual now() and sleepUntil(), so a replacement
 * clock governs it too. The installed pointer is shared by all threads and is not owned.
 */
#include "morlin/sim/StepClock.h"

#include <atomic>
#include <cerrno>
#include <ctime>

#include "morlin/sim/ExecutionState.h"

namespace morlin {
namespace sim {

namespace {

const StepClock monotonic;
std::atomic<const StepClock*> installed{&monotonic};

} // namespace

StepClock::~StepClock() = default;

util::XTime StepClock::now() const { return util::XTime::steadyNow(); }

void StepClock::sleepUntil(const util::XTime& deadline) const {
  timespec until;
  until.tv_sec = static_cast<time_t>(deadline.getSec());
  until.tv_nsec = static_cast<long>(deadline.getNanoSec());
  // A signal may end the sleep early with EINTR. The deadline is absolute, so repeating the call
  // does not lengthen the wait.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

bool StepClock::sleepUntilOrTerminated(const util::XTime& deadline, const ExecutionState* run) const {
  // A clock put in place by a test follows the waits itself; the run's wake-up is the monotonic
  // clock's.
  if (run && this == &monotonic) {
    return run->sleepUntil(deadline);
  }
  sleepUntil(deadline);
  return true;
}

void StepClock::sleepFor(const util::XTime& duration) const {
  util::XTime deadline = now();
  deadline += duration;
  sleepUntil(deadline);
}

const StepClock& StepClock::current() { return *installed.load(std::memory_order_acquire); }

void StepClock::setCurrent(const StepClock* clock) {
  installed.store(clock ? clock : &monotonic, std::memory_order_release);
}

} // namespace sim
} // namespace morlin
