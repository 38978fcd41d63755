/*
 * Feeds a session's cycle figures to a CycleWatch and prints them. The main loop calls poll, which
 * samples and prints on two separate timers; finish then does both once more, whatever the timers
 * say. Warnings go to standard error, figures to standard output.
 */
#include "lumbra/interpreter/CycleReport.h"

#include "lumbra/interpreter/Console.h"
#include "morlin/sim/session/ExecutionSession.h"

namespace lumbra {
namespace interpreter {

namespace {

const std::chrono::milliseconds SampleInterval(250);
const char* const FiguresPrefix = "Cycle figures of subprogram ";

} // namespace

// The first sample is due at once, the first print one interval later. The other times derive from
// _start, so it must stay declared before them.
CycleReport::CycleReport(std::int32_t intervalMs)
    : _intervalMs(intervalMs), _start(std::chrono::steady_clock::now()), _nextSample(_start),
      _nextPrint(_start + std::chrono::milliseconds(intervalMs > 0 ? intervalMs : 0)) {}

void CycleReport::poll(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session) {
  if (!session) {
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  if (now >= _nextSample) {
    _nextSample = now + SampleInterval;
    sample(session, now);
  }
  if (_intervalMs > 0 && now >= _nextPrint) {
    // Counts from now, not from the missed time, so a long gap between polls leads to one print,
    // not several.
    _nextPrint = now + std::chrono::milliseconds(_intervalMs);
    print(session);
  }
}

void CycleReport::finish(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session) {
  if (!session) {
    return;
  }
  sample(session, std::chrono::steady_clock::now());
  print(session);
}

void CycleReport::sample(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session,
                         std::chrono::steady_clock::time_point now) {
  morlin::sim::CycleWatch::Warning warning;
  // Time is passed as seconds since construction; the warning is used only when sample returns
  // true.
  if (_watch.sample(std::chrono::duration<double>(now - _start).count(), session->cycleFigures(), warning)) {
    writeErr("Warning: " + morlin::sim::CycleWatch::describe(warning) + ".\n");
  }
}

void CycleReport::print(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session) {
  for (const auto& figures : session->cycleFigures()) {
    writeOut(FiguresPrefix + morlin::sim::CycleWatch::describe(figures) + "\n");
  }
}

} // namespace interpreter
} // namespace lumbra
