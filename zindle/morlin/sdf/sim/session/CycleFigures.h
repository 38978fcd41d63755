#ifndef MORLIN_SDF_SIM_SESSION_CYCLEFIGURES_H
#define MORLIN_SDF_SIM_SESSION_CYCLEFIGURES_H

#include <atomic>
#include <cstdint>
#include <string>

namespace morlin {
namespace sdf {
namespace sim {
namespace session {

/// How one diagram's steps kept their time slices during a run: the steps run, the late ones
/// (their work ran past the deadline, or they woke a whole slice or more after it: either way the
/// next step's slice is lost), the longest step's work and the sum of every step's
/// lateness (how long after its deadline the step handed back: its wake-up delay, or the overrun
/// of a late step).
///
/// The execution thread records each step; any thread may read the figures at any time. Each
/// figure is an atomic of its own with a single writer, so recording a step takes neither a lock
/// nor an allocation, and a reader sees each figure whole (the four together may be one step
/// apart).
class CycleFigures {
public:
  struct Counts {
    std::uint64_t steps = 0;
    std::uint64_t late = 0;
    /// The longest step's work (from its start to the end of its device write), in nanoseconds.
    std::int64_t longestNs = 0;
    /// The lateness of all steps together, in nanoseconds.
    std::int64_t latenessNs = 0;

    /// The mean lateness of a step in seconds; 0 without steps.
    double meanLatenessSeconds() const;
    double longestSeconds() const { return static_cast<double>(longestNs) * 1e-9; }
  };

  /// One step whose work took `workNs` and which handed back `latenessNs` after its deadline
  /// (negative values count as 0); `late` when it lost the next step's slice.
  void record(std::int64_t workNs, std::int64_t latenessNs, bool late);
  Counts counts() const;

private:
  std::atomic<std::uint64_t> _steps{0};
  std::atomic<std::uint64_t> _late{0};
  std::atomic<std::int64_t> _longestNs{0};
  std::atomic<std::int64_t> _latenessNs{0};
};

/// The cycle figures of one diagram of a run, under the diagram's name.
struct DiagramCycles {
  std::string diagram;
  CycleFigures::Counts counts;
};

} // namespace session
} // namespace sim
} // namespace sdf
} // namespace morlin

#endif
