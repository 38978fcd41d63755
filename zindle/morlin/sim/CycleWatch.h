#ifndef MORLIN_SIM_CYCLEWATCH_H
#define MORLIN_SIM_CYCLEWATCH_H

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "morlin/sdf/sim/session/CycleFigures.h"

namespace morlin {
namespace sim {

/// Watches a run's cycle figures for a front end that samples them now and then (the interpreter's
/// main loop, the editor's refresh timer), and tells once per run when more than LateShare of the
/// steps of one diagram in the last WindowSeconds were late. The counting stays in the execution
/// thread's hot path; the window is kept here, on the sampling thread.
class CycleWatch {
public:
  /// The span of the recent past that counts.
  static constexpr double WindowSeconds = 5.0;
  /// The share of late steps above which the watch warns.
  static constexpr double LateShare = 0.05;
  /// Fewer steps than this in the window say nothing yet: a few steps late by chance on a busy
  /// machine (a step preempted during its work) are no reason to warn.
  static constexpr std::uint64_t LeastSteps = 100;

  struct Warning {
    std::string diagram;
    std::uint64_t late = 0;
    std::uint64_t steps = 0;
  };

  /// Takes the run's figures at `seconds` (seconds since the run began) and answers true, with
  /// `warning` filled, the first time in this run that a diagram's recent steps were late too often.
  bool sample(double seconds, const std::vector<sdf::sim::session::DiagramCycles>& figures, Warning& warning);
  /// A new run: the window is emptied and the watch may warn again.
  void restart();
  bool hasWarned() const { return _warned; }

  /// "\"Count\": 250 steps, 3 late, longest step 31.20 ms, mean lateness 0.15 ms"
  static std::string describe(const sdf::sim::session::DiagramCycles& figures);
  /// The warning's text: "subprogram \"Count\" falls behind its timeslice: 12 of its last 100 steps
  /// were late (12 %)"
  static std::string describe(const Warning& warning);

private:
  typedef std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> Totals; // steps, late
  std::deque<std::pair<double, Totals>> _samples;
  bool _warned = false;
};

} // namespace sim
} // namespace morlin

#endif
