/*
 * Turns running totals of steps and late steps into figures for a sliding window, and formats such
 * figures as text. Each sample() stores the totals by diagram name, drops samples the window no
 * longer needs and compares the newest with the oldest one left. The first excess sets a flag that
 * silences later calls until restart() clears it together with the samples.
 */
#include "morlin/sim/CycleWatch.h"

#include <cstdio>

namespace morlin {
namespace sim {

constexpr double CycleWatch::WindowSeconds;
constexpr double CycleWatch::LateShare;
constexpr std::uint64_t CycleWatch::LeastSteps;

namespace {

std::string milliseconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
  return text;
}

} // namespace

bool CycleWatch::sample(double seconds, const std::vector<sdf::sim::session::DiagramCycles>& figures,
                        Warning& warning) {
  Totals totals;
  for (const auto& diagram : figures) {
    totals[diagram.diagram] = std::make_pair(diagram.counts.steps, diagram.counts.late);
  }
  if (_samples.empty()) {
    // The run began with nothing counted: a run younger than the window is judged as a whole.
    _samples.emplace_back(0.0, Totals());
  }
  _samples.emplace_back(seconds, std::move(totals));
  // The oldest sample kept is the newest one at least a window old, so that the window is whole
  // once the run is that old.
  while (_samples.size() > 2 && _samples[1].first <= seconds - WindowSeconds) {
    // With samples at 0, 1, 2 and so on up to 6 s, the call at 6 s drops the one at 0 because 1 <=
    // 6 - 5, and the window runs from 1 to 6.
    _samples.pop_front();
  }
  if (_warned) {
    return false;
  }
  const Totals& then = _samples.front().second;
  for (const auto& now : _samples.back().second) {
    const auto before = then.find(now.first);
    // The totals count from the run's start, so the difference is the window's part; a diagram
    // absent from the old sample counts from zero.
    const std::uint64_t steps = now.second.first - (before == then.end() ? 0 : before->second.first);
    const std::uint64_t late = now.second.second - (before == then.end() ? 0 : before->second.second);
    // At exactly 100 steps, 5 late ones are not above the share and 6 are.
    if (steps >= LeastSteps && static_cast<double>(late) > LateShare * static_cast<double>(steps)) {
      _warned = true;
      warning.diagram = now.first;
      warning.late = late;
      warning.steps = steps;
      return true;
    }
  }
  return false;
}

void CycleWatch::restart() {
  _samples.clear();
  _warned = false;
}

std::string CycleWatch::describe(const sdf::sim::session::DiagramCycles& figures) {
  const auto& counts = figures.counts;
  return "\"" + figures.diagram + "\": " + std::to_string(counts.steps) + " steps, " +
         std::to_string(counts.late) + " late, longest step " + milliseconds(counts.longestSeconds()) +
         ", mean lateness " + milliseconds(counts.meanLatenessSeconds());
}

std::string CycleWatch::describe(const Warning& warning) {
  // Integer division cuts the fraction: 6 late of 101 steps gives 5 %.
  const unsigned percent =
      warning.steps == 0 ? 0u : static_cast<unsigned>(100 * warning.late / warning.steps);
  return "subprogram \"" + warning.diagram +
         "\" falls behind its timeslice: " + std::to_string(warning.late) + " of its last " +
         std::to_string(warning.steps) + " steps were late (" + std::to_string(percent) + " %)";
}

} // namespace sim
} // namespace morlin
