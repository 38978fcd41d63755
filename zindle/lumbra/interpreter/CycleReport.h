#ifndef LUMBRA_INTERPRETER_CYCLEREPORT_H
#define LUMBRA_INTERPRETER_CYCLEREPORT_H

#include <chrono>
#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "morlin/sim/CycleWatch.h"

namespace morlin {
namespace sim {
namespace session {
class ExecutionSession;
}
} // namespace sim
} // namespace morlin

namespace lumbra {
namespace interpreter {

/// How the run kept its time slices, for the person at the terminal: one line of cycle figures
/// per subprogram that stepped, on standard output when the run has ended and, with an interval,
/// every interval while it runs; and once per run a warning on standard error when more than 5 %
/// of a subprogram's steps of the last seconds were late.
class CycleReport {
public:
  /// `intervalMs` 0 or less: the figures only when the run ends.
  explicit CycleReport(std::int32_t intervalMs);

  /// Called from the main loop while the run runs (often; it samples four times a second).
  void poll(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session);
  /// The figures at the end of the run, and a warning still due.
  void finish(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session);

private:
  void sample(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session,
              std::chrono::steady_clock::time_point now);
  static void print(const boost::shared_ptr<morlin::sim::session::ExecutionSession>& session);

  std::int32_t _intervalMs;
  morlin::sim::CycleWatch _watch;
  std::chrono::steady_clock::time_point _start;
  std::chrono::steady_clock::time_point _nextSample;
  std::chrono::steady_clock::time_point _nextPrint;
};

} // namespace interpreter
} // namespace lumbra

#endif
