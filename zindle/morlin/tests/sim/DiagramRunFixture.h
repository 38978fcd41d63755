#ifndef MORLIN_TESTS_SIM_DIAGRAMRUNFIXTURE_H
#define MORLIN_TESTS_SIM_DIAGRAMRUNFIXTURE_H

#include <string>

#include "UnitSessionFixture.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "morlin/sdf/sim/session/SimulationSession.h"
#include "tessil/thread/XTime.h"

namespace simtest {

/// The unit fixture plus a run of the fixture's diagram: the run's root session over the project
/// and the diagram's session, made on demand once the diagram is built, and the passes over it.
class DiagramRunFixture : public UnitSessionFixture {
protected:
  void TearDown() override;

  /// Makes the run's sessions for the diagram as it is now.
  void begin();
  /// The passes; a step has the given slice and device flags.
  void startPass();
  void step(const util::XTime& slice = util::XTime(0.0), bool readDevices = true, bool writeDevices = true);
  void steps(int count);
  void stopPass();
  void cleanupPass();

  /// The unit's session (fails the test when it has none).
  morlin::sdf::sim::session::ActorExecutionSession& sessionOf(const morlin::sdf::ActorPtr& unit) const;
  /// A counter of the counting units: "starts", "steps", "stops" or "cleanups".
  int counted(const morlin::sdf::ActorPtr& unit, const char* name) const;
  /// The run-time value of an output, as int.
  int output(const morlin::sdf::ActorPtr& unit, const char* name = "out") const;
  /// Writes an input from outside, as a front end does.
  void writeInput(const morlin::sdf::ActorPtr& unit, int value, const char* name = "in");

  morlin::sim::session::ExecutionSessionPtr projectSession;
  morlin::sdf::sim::session::ExecutionSessionPtr session;
};

} // namespace simtest

#endif
