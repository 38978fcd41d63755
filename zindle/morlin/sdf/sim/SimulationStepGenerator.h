#ifndef MORLIN_SDF_SIM_SIMULATIONSTEPGENERATOR_H
#define MORLIN_SDF_SIM_SIMULATIONSTEPGENERATOR_H

#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "morlin/sdf/gen/SDFVisitor.h"
#include "morlin/sdf/sim/session/ExecutionSession.h"
#include "tessil/gen/Generator.h"
#include "tessil/thread/XTime.h"
#include "tyk/core/Message.h"
#include "tyk/core/variant/Math.h"

namespace morlin {
namespace sim {
class StepClock;
}
namespace sdf {
namespace sim {

/// One timed step of a diagram: fix the deadline, read the devices, fire the units in schedule
/// order, write the devices, sleep until the deadline. A step that overran its slice returns at
/// once; the lateness is not made up. After a step that ended on time, the next slice begins at
/// that step's deadline (session::StepDeadlines), so the period does not drift by the wake-up
/// delay. Deadline and sleep use the monotonic clock, so setting the system time neither stalls
/// nor skips steps.
///
/// Firing a unit: when it has to fire, each connected input takes the newest value of its
/// connection (or consumes one of the connection's delay tokens and keeps its value), the unit
/// steps (global-variable readers and writers are served here), and each output is pushed into
/// its connections' buffers when its value changed or the unit's step was requested.
///
/// The step gives its processor away only in the sleep until its deadline, never between firings:
/// a late step goes on at once. Each step is counted in the diagram's cycle figures
/// (session::CycleFigures): its work, whether it ran past its deadline and how late it handed back.
class SimulationStepGenerator : public tessil::gen::Generator, public gen::SDFVisitor {
public:
  SimulationStepGenerator(const session::ExecutionSessionPtr& session, const util::XTime& timeSlice);
  ~SimulationStepGenerator() override;

  /// Fires the unit once.
  void visitActor(boost::shared_ptr<Actor> actor) override;
  void visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization> specialization) override;
  /// One step, reading and writing the devices.
  void visitModel(boost::shared_ptr<Model> model) override;
  /// One step; the flags say whether the devices are read before and written after the firings.
  virtual void visitModel(boost::shared_ptr<Model> model, bool readDevices, bool writeDevices);
  void visitSDFGraph(boost::shared_ptr<SDFGraph> graph) override;
  /// Fires a leaf's unit, or runs a loop's children, as often as the node's repetitions say.
  void visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode> node) override;
  /// Fires the plan's units in its order, as often as its repetitions say.
  void run(const session::FiringPlan& plan);

private:
  typedef session::FiringPlan::Entry Entry;

  void run(const Entry* begin, const Entry* end, std::uint64_t generation);
  template <bool prefetching> void runEntries(const Entry* begin, const Entry* end, std::uint64_t generation);
  /// Prefetch hints for the units some entries after `entry`, short of `end`.
  static void prefetchAhead(const Entry* entry, const Entry* end);
  /// Fires the unit once when its step is required, under its shared lock. `unit` is its session
  /// when the set of unit sessions is still that of `generation`; otherwise it is looked up again.
  void fire(Actor& actor, session::ActorExecutionSession* unit, std::uint64_t generation);
  void fireUnit(Actor& actor, session::ActorExecutionSession* unit, std::uint64_t generation, bool lockUnit);
  /// Fires the unit when its step is required; `lockUnit`: takes the unit's lock for the firing.
  void fire(Actor& actor, session::ActorExecutionSession& unit, bool lockUnit);
  /// The firing itself, with the unit locked: inputs taken, the step, outputs passed on.
  void fireLocked(Actor& actor, session::ActorExecutionSession& unit, bool explicitStep);
  typedef session::ActorExecutionSession::GlobalVariableBinding GlobalVariableBinding;

  void serveGlobalVariableReader(Actor& actor, session::ActorExecutionSession& unit);
  void serveGlobalVariableWriter(Actor& actor, session::ActorExecutionSession& unit);
  /// The session of the global variable named like the unit, as bound; looked up by name only
  /// when the binding generation moved since. Null, after a warning the first time, when there is
  /// none.
  const morlin::sim::session::VariableSessionPtr&
  globalVariableSessionOf(const Actor& actor, session::ActorExecutionSession& unit,
                          GlobalVariableBinding& bound) const;
  /// Warns, once per unit, that the engine cannot serve it.
  static void reportSkipped(const Actor& actor, session::ActorExecutionSession& unit,
                            const tyk::core::Message& why);

  session::ExecutionSessionPtr _session;
  util::XTime _timeSlice;
  const morlin::sim::StepClock* _clock;
  /// The value comparisons, found once per step rather than at every output.
  const tyk::core::variant::Math* _math;
  /// The run the diagram session belongs to, where a firing marks its unit busy; null outside one.
  morlin::sim::session::ExecutionSession* _run;
  /// The diagram whose shared lock the running step holds, if any: a firing then locks its unit
  /// alone instead of the unit and the diagram again.
  const Model* _lockedModel = nullptr;
  /// The thread that runs the step, as the program locks name it; set with _lockedModel.
  std::uint64_t _thread = 0;
};

} // namespace sim
} // namespace sdf
} // namespace morlin

#endif
