#include "morlin/sdf/sim/session/CycleFigures.h"

namespace morlin {
namespace sdf {
namespace sim {
namespace session {

namespace {

constexpr std::memory_order relaxed = std::memory_order_relaxed;

} // namespace

double CycleFigures::Counts::meanLatenessSeconds() const {
  return steps == 0 ? 0.0 : static_cast<double>(latenessNs) * 1e-9 / static_cast<double>(steps);
}

void CycleFigures::record(std::int64_t workNs, std::int64_t latenessNs, bool late) {
  // Only the execution thread writes: plain loads and stores, no read-modify-write.
  _latenessNs.store(_latenessNs.load(relaxed) + (latenessNs > 0 ? latenessNs : 0), relaxed);
  if (workNs > _longestNs.load(relaxed)) {
    _longestNs.store(workNs, relaxed);
  }
  if (late) {
    _late.store(_late.load(relaxed) + 1, relaxed);
  }
  // Last, with release: a reader that sees this step counted sees the rest of it.
  _steps.store(_steps.load(relaxed) + 1, std::memory_order_release);
}

CycleFigures::Counts CycleFigures::counts() const {
  Counts counts;
  counts.steps = _steps.load(std::memory_order_acquire);
  counts.late = _late.load(relaxed);
  counts.longestNs = _longestNs.load(relaxed);
  counts.latenessNs = _latenessNs.load(relaxed);
  return counts;
}

} // namespace session
} // namespace sim
} // namespace sdf
} // namespace morlin
