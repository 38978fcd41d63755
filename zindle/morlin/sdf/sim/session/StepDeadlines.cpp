#include "morlin/sdf/sim/session/StepDeadlines.h"

namespace morlin {
namespace sdf {
namespace sim {
namespace session {

StepDeadlines::StepDeadlines() : _deadline(0.0), _onTime(false) {}

util::XTime StepDeadlines::next(const util::XTime& now, const util::XTime& slice) {
  util::XTime chained = _deadline;
  chained += slice;
  // Chained only while the previous deadline has passed and the chained one has not: a step that
  // begins a whole slice after the previous deadline, or before it (the clock's grid was lost),
  // starts a grid of its own.
  if (_onTime && !(_deadline > now) && chained > now) {
    _deadline = chained;
  } else {
    _deadline = now;
    _deadline += slice;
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
