#ifndef MORLIN_SFC_SIM_SIMULATOR_H
#define MORLIN_SFC_SIM_SIMULATOR_H

#include <map>
#include <stack>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "morlin/model/Program.h"
#include "morlin/model/ProgramRef.h"
#include "morlin/observer/DataRole.h"
#include "morlin/sfc/gen/SFCVisitor.h"
#include "morlin/sfc/model/SFCPointers.h"
#include "tessil/gen/Generator.h"
#include "tessil/transparent_stack.h"
#include "tyk/core/variant/Variant.h"

namespace morlin {
namespace sim {
class ExecutionState;
namespace session {
class ExecutionSession;
}
} // namespace sim
namespace sdf {
class Model;
namespace sim {
namespace session {
class ExecutionSession;
}
} // namespace sim
} // namespace sdf

namespace sfc {
namespace sim {

/// Runs one sequence chart on the execution thread. A step runs one diagram step per visit (or
/// waits 5 ms without a diagram), a transition moves on or sends the chart back to the item before
/// it, a jump continues at its step, an alternative takes the first branch whose condition holds
/// and a parallel runs one branch item per visit, devices read before its first branch and
/// written after its last one. Steps' diagrams are started when the step is entered and stopped
/// when it is left; the chart's end or a termination stops every running diagram and ends the run
/// with ExecutionTerminatedException.
class Simulator : public tessil::gen::Generator, public gen::SFCVisitor, public observer::Observable {
public:
  /// The round-robin state of one entered parallel.
  class CoSimulationInfo {
  public:
    static boost::shared_ptr<CoSimulationInfo> create();

    std::uint32_t index = 0;
    std::vector<SFCItemPtr> items;
    std::vector<bool> finished;
    /// The branch ran off its end through an item that is not a step (a transition, a nested
    /// parallel): it has nothing to run again, and its turns pass to the next branch.
    std::vector<bool> ended;
  };
  typedef boost::shared_ptr<CoSimulationInfo> CoSimulationInfoPtr;
  typedef boost::shared_ptr<sdf::Model> SDFModelPtr;
  /// Steps whose diagrams run at one level, with the diagram each was started with.
  typedef std::map<const model::ProgramRef*, std::pair<SFCSimplePtr, SDFModelPtr>> ProgramMap;

  Simulator(const morlin::sim::ExecutionState& state,
            const boost::shared_ptr<morlin::sim::session::ExecutionSession>& execSession);
  ~Simulator() override;

  /// Runs the chart to its end and then throws ExecutionTerminatedException; returns normally
  /// only for a chart without a step. Any other exception stops every running diagram and passes.
  void visitModel(boost::shared_ptr<Model> model) override;
  void visitSFCSimple(boost::shared_ptr<SFCSimple> step) override;
  void visitSFCTransition(boost::shared_ptr<SFCTransition> transition) override;
  void visitSFCJump(boost::shared_ptr<SFCJump> jump) override;
  void visitSFCParallel(boost::shared_ptr<SFCParallel> parallel) override;
  void visitSFCAlternative(boost::shared_ptr<SFCAlternative> alternative) override;

  /// The transition's condition against the run; false when it has none.
  bool evalTransition(const SFCTransitionPtr& transition);

private:
  void executeStep();
  /// The wait of a visit that runs no diagram step.
  void waitIdle();
  void performStartAction(const SFCSimplePtr& step, const SDFModelPtr& program);
  void performStopAction(const SFCSimplePtr& step, const SDFModelPtr& program);
  void stopCurrentPrograms();
  void stopAllPrograms();
  /// Leaves the item before a fired transition or a chosen alternative (`item`); nothing when
  /// `item` starts a branch of it.
  void leavePreceding(const SFCItemPtr& preceding, const SFCItem* item);
  /// All branches of the parallel are done: the chart goes on behind it. A parallel with nothing
  /// behind it is left at once, as no transition will leave it.
  void finishParallel(const SFCParallelPtr& parallel);
  /// The item after `item` in its sequence, climbing out of ended alternative branches; null at
  /// the end of the chart or of a parallel branch.
  static SFCItemPtr getSubsequentItem(const SFCItemPtr& item);
  /// The diagram session of the run for the diagram; throws when the run has none.
  boost::shared_ptr<sdf::sim::session::ExecutionSession> sessionOf(const SDFModelPtr& program) const;
  void notifyItem(observer::DataRole role, const tyk::core::variant::Variant& value);
  /// The entry of the step in the map of an enclosing level, or null.
  std::pair<ProgramMap*, ProgramMap::iterator> findAtEnclosingLevel(const SFCSimple* step);

  const morlin::sim::ExecutionState& _state;
  SFCItemPtr _currentItem;
  SFCItemPtr _nextItem;
  boost::shared_ptr<morlin::sim::session::ExecutionSession> _execSession;
  boost::shared_ptr<sdf::sim::session::ExecutionSession> _sdfExecSession;
  /// The program maps of the enclosing levels, innermost on top.
  std::vector<ProgramMap> _programMapStack;
  ProgramMap _currentProgramMap;
  util::transparent_stack<std::pair<SFCParallelPtr, CoSimulationInfoPtr>> _parallelStack;
  bool _readDevices;
  bool _writeDevices;
  /// The step that ran the last diagram step or wait; a step that runs again right after itself
  /// keeps its slices on one grid.
  SFCSimplePtr _lastTimedStep;
  /// For an alternative whose branch ended with a step: that step, which runs again while the
  /// transition behind the alternative does not hold.
  std::map<const SFCItem*, SFCItemPtr> _alternativeExits;
};

} // namespace sim
} // namespace sfc
} // namespace morlin

#endif
