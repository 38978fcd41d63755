#include "morlin/sdf/sim/session/StepDeadlines.h"

#include <cstdint>
#include <limits>

namespace morlin {
namespace sdf {
namespace sim {
namespace session {

namespace {

/// `time` plus `slice`, held at the latest (or earliest) representable time where the sum would
/// overflow: a huge slice waits without end instead of wrapping into the past.
util::XTime saturatedSum(const util::XTime& time, const util::XTime& slice) {
  constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
  boost::xtime bound;
  // The nanoseconds may carry one second more.
  if (slice.getSec() >= 0 && time.getSec() >= most - slice.getSec()) {
    bound.sec = most;
    bound.nsec = util::XTime::NanoSecondsPerSecond - 1;
    return util::XTime(bound);
  }
  if (slice.getSec() < 0 && time.getSec() < least - slice.getSec()) {
    bound.sec = least;
    bound.nsec = 0;
    return util::XTime(bound);
  }
  util::XTime sum = time;
  sum += slice;
  return sum;
}

} // namespace

StepDeadlines::StepDeadlines() : _deadline(0.0), _onTime(false) {}

util::XTime StepDeadlines::next(const util::XTime& now, const util::XTime& slice) {
  const util::XTime chained = saturatedSum(_deadline, slice);
  // Chained only while the previous deadline has passed and the chained one has not: a step that
  // begins a whole slice after the previous deadline, or before it (the clock's grid was lost),
  // starts a grid of its own.
  if (_onTime && !(_deadline > now) && chained > now) {
    _deadline = chained;
  } else {
    _deadline = saturatedSum(now, slice);
  }
  _onTime = false;
  return _deadline;
}

void StepDeadlines::ended(bool onTime) { _onTime = onTime; }

void StepDeadlines::reset() { _onTime = false; }

} // namespace session
} // namespace sim
} // namespace sdf
} // namespace morlin
