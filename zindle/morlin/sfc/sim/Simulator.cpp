#include "morlin/sfc/sim/Simulator.h"

#include <exception>

#include <QLoggingCategory>

#include "morlin/expr/model/BooleanExpression.h"
#include "morlin/expr/sim/Simulator.h"
#include "morlin/expr/sim/session/ExprSession.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/sim/SimulationStartGenerator.h"
#include "morlin/sdf/sim/SimulationStepGenerator.h"
#include "morlin/sdf/sim/SimulationStopGenerator.h"
#include "morlin/sdf/sim/session/SimulationSession.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCAlternative.h"
#include "morlin/sfc/model/SFCJump.h"
#include "morlin/sfc/model/SFCParallel.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"
#include "morlin/sim/ExecutionState.h"
#include "morlin/sim/ExecutionTerminatedException.h"
#include "morlin/sim/StepClock.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"

using tyk::core::variant::Variant;

// The walk's trace; off unless enabled (QT_LOGGING_RULES="vantel.sfc.debug=true").
Q_LOGGING_CATEGORY(sfcWalk, "vantel.sfc", QtInfoMsg)

namespace morlin {
namespace sfc {
namespace sim {

namespace {

/// How long a step without diagram (or a chart item that cannot move on) waits per visit.
const double idleSeconds = 0.005;

} // namespace

boost::shared_ptr<Simulator::CoSimulationInfo> Simulator::CoSimulationInfo::create() {
  return boost::shared_ptr<CoSimulationInfo>(new CoSimulationInfo());
}

Simulator::Simulator(const morlin::sim::ExecutionState& state,
                     const boost::shared_ptr<morlin::sim::session::ExecutionSession>& execSession)
    : _state(state), _execSession(execSession), _readDevices(true), _writeDevices(true) {}

Simulator::~Simulator() = default;

void Simulator::visitModel(boost::shared_ptr<Model> model) {
  _currentItem = model->getInitialState();
  if (!_currentItem) {
    tessil::Log::singleton() << tessil::Log::Error
                             << TYK_MESSAGE("morlin::sfc::Model", "Unable to determine initial SFC state!")
                             << '\n';
    return;
  }
  _currentProgramMap.clear();
  _parallelStack = util::transparent_stack<std::pair<SFCParallelPtr, CoSimulationInfoPtr>>();
  _alternativeExits.clear();
  try {
    while (_currentItem) {
      {
        const auto program = _currentItem->getSFCParentProgram();
        // An edit that waited through the last step goes first, before this step locks again.
        program->letWaitingLockersIn();
        model::Program::ScopedLock lock;
        program->getSharedLock(lock, 1);
        executeStep();
      }
      _state.eval();
    }
  } catch (...) {
    // The original error goes on; a failure while stopping must not replace it.
    try {
      stopAllPrograms();
    } catch (const std::exception& e) {
      tessil::Log::singleton() << tessil::Log::Error << e.what() << '\n';
    } catch (...) {
    }
    throw;
  }
  stopAllPrograms();
  throw morlin::sim::ExecutionTerminatedException();
}

void Simulator::waitIdle() {
  // The wait is time that no step's slice may count on.
  _lastTimedStep.reset();
  morlin::sim::StepClock::current().sleepFor(util::XTime(idleSeconds));
}

void Simulator::executeStep() {
  _currentItem->acceptGenerator(*this);
  _currentItem = _nextItem;
}

void Simulator::notifyItem(observer::DataRole role, const Variant& value) { notify(role, this, value); }

boost::shared_ptr<sdf::sim::session::ExecutionSession>
Simulator::sessionOf(const SDFModelPtr& program) const {
  const boost::shared_ptr<sdf::sim::session::ExecutionSession> session = _execSession->getSDFSession(program);
  if (!session) {
    throw util::Exception(TYK_MESSAGE("morlin::sim::Simulator", "Program \"%1\" has no run-time session!")
                              .arg(program->getName().toStdString()));
  }
  return session;
}

void Simulator::visitSFCSimple(boost::shared_ptr<SFCSimple> step) {
  const SDFModelPtr program = step->getSDFModel();
  qCDebug(sfcWalk) << "SFCSimple:" << step->getName().toQString();

  const auto found = _currentProgramMap.find(step.get());
  // A step of an enclosing parallel's branch that was started before a nested parallel was entered
  // runs on; the level it was started at stops it.
  const auto enclosing = findAtEnclosingLevel(step.get());
  bool running =
      found != _currentProgramMap.end() || (enclosing.first && enclosing.second->second.second == program);
  if (found != _currentProgramMap.end() && found->second.second != program) {
    // The step was given another diagram while it ran.
    const SDFModelPtr old = found->second.second;
    _currentProgramMap.erase(found);
    performStopAction(step, old);
    running = false;
  }
  if (!running) {
    notifyItem(observer::EXECUTION_SESSION_CHANGED, Variant(_execSession));
    performStartAction(step, program);
    _currentProgramMap[step.get()] = std::make_pair(step, program);
  }

  if (program) {
    _sdfExecSession = sessionOf(program);
    if (_lastTimedStep != step) {
      // Another step took its time since this one last ran (a branch of a parallel, a step
      // without diagram): this step's slice begins now, not at its last deadline.
      _sdfExecSession->getStepDeadlines().reset();
    }
    _lastTimedStep = step;
    sdf::sim::SimulationStepGenerator generator(_sdfExecSession, step->getTimeSlice());
    program->acceptStepGenerator(generator, _readDevices, _writeDevices);
  } else {
    waitIdle();
  }

  // A step that ends a branch of an alternative goes on behind the alternative; the end of a
  // parallel's branch ends the branch.
  _nextItem = step->getNext();
  const SFCItem* owner = step->getParent();
  while (!_nextItem && owner && dynamic_cast<const SFCAlternative*>(owner)) {
    _alternativeExits[owner] = step;
    _nextItem = owner->getNext();
    owner = owner->getParent();
  }
}

std::pair<Simulator::ProgramMap*, Simulator::ProgramMap::iterator>
Simulator::findAtEnclosingLevel(const SFCSimple* step) {
  for (auto level = _programMapStack.rbegin(); level != _programMapStack.rend(); ++level) {
    const auto found = level->find(step);
    if (found != level->end()) {
      return std::make_pair(&*level, found);
    }
  }
  return std::make_pair(nullptr, ProgramMap::iterator());
}

void Simulator::performStartAction(const SFCSimplePtr& step, const SDFModelPtr& program) {
  notifyItem(observer::STEP_ACTIVATED, Variant(step));
  if (program) {
    _sdfExecSession = sessionOf(program);
    sdf::sim::SimulationStartGenerator start(_sdfExecSession);
    program->acceptGenerator(start);
    notifyItem(observer::PROGRAM_STARTED, Variant(program));
  } else {
    _sdfExecSession = sdf::sim::session::SimulationSession::create(SDFModelPtr(), _execSession.get());
  }
}

void Simulator::performStopAction(const SFCSimplePtr& step, const SDFModelPtr& program) {
  if (program) {
    const boost::shared_ptr<sdf::sim::session::ExecutionSession> session = sessionOf(program);
    {
      // The reset empties buffers that live edits of the diagram change under its exclusive lock.
      model::Program::ScopedLock lock;
      program->getSharedLock(lock, 1);
      sdf::sim::SimulationStopGenerator stop(session);
      program->acceptGenerator(stop);
      session->reset();
    }
    notifyItem(observer::PROGRAM_STOPPED, Variant(program));
  }
  notifyItem(observer::STEP_DEACTIVATED, Variant(step));
}

void Simulator::stopCurrentPrograms() {
  // Every diagram is stopped, each on its own: one that fails to stop does not keep the others
  // running. The first failure is passed on afterwards.
  ProgramMap programs;
  programs.swap(_currentProgramMap);
  std::exception_ptr failure;
  for (const auto& entry : programs) {
    try {
      performStopAction(entry.second.first, entry.second.second);
    } catch (...) {
      if (!failure) {
        failure = std::current_exception();
      }
    }
  }
  if (failure) {
    std::rethrow_exception(failure);
  }
}

void Simulator::stopAllPrograms() {
  _readDevices = true;
  _writeDevices = true;
  std::exception_ptr failure;
  for (;;) {
    try {
      stopCurrentPrograms();
    } catch (...) {
      if (!failure) {
        failure = std::current_exception();
      }
    }
    if (_programMapStack.empty()) {
      break;
    }
    _currentProgramMap = _programMapStack.back();
    _programMapStack.pop_back();
  }
  _parallelStack = util::transparent_stack<std::pair<SFCParallelPtr, CoSimulationInfoPtr>>();
  _alternativeExits.clear();
  if (failure) {
    std::rethrow_exception(failure);
  }
}

SFCItemPtr Simulator::getSubsequentItem(const SFCItemPtr& item) {
  SFCItemPtr next = item->getNext();
  const SFCItem* owner = item->getParent();
  // Out of ended alternative branches; the end of a parallel's branch ends the branch.
  while (!next && owner && !dynamic_cast<const SFCParallel*>(owner)) {
    next = owner->getNext();
    owner = owner->getParent();
  }
  return next;
}

void Simulator::leavePreceding(const SFCItemPtr& preceding, const SFCItem* item) {
  if (!preceding || item->getParent() == preceding.get()) {
    return;
  }
  if (const SFCSimplePtr step = boost::dynamic_pointer_cast<SFCSimple>(preceding)) {
    const auto found = _currentProgramMap.find(step.get());
    if (found != _currentProgramMap.end()) {
      const SDFModelPtr program = found->second.second;
      _currentProgramMap.erase(found);
      performStopAction(step, program);
    } else {
      // A step started at an enclosing level, before a nested parallel was entered.
      const auto enclosing = findAtEnclosingLevel(step.get());
      if (enclosing.first) {
        const SDFModelPtr program = enclosing.second->second.second;
        enclosing.first->erase(enclosing.second);
        performStopAction(step, program);
      }
    }
    return;
  }
  stopCurrentPrograms();
  _alternativeExits.erase(preceding.get());
  if (dynamic_cast<const SFCParallel*>(preceding.get()) && !_parallelStack.empty() &&
      _parallelStack.top().first == preceding && !_programMapStack.empty()) {
    _currentProgramMap = _programMapStack.back();
    _programMapStack.pop_back();
    _parallelStack.pop();
  }
}

void Simulator::visitSFCTransition(boost::shared_ptr<SFCTransition> transition) {
  const SFCItemPtr preceding = transition->getPrev();
  if (evalTransition(transition)) {
    _nextItem = getSubsequentItem(transition);
    leavePreceding(preceding, transition.get());
    return;
  }
  if (!preceding || transition->getParent() == preceding.get()) {
    // Nothing before it to run again (a transition that starts a parallel's branch, or one the
    // walk reached without a predecessor): it waits and is evaluated again.
    _nextItem = transition;
    waitIdle();
    return;
  }
  _nextItem = preceding;
  const auto exit = _alternativeExits.find(preceding.get());
  if (exit != _alternativeExits.end()) {
    // Behind an alternative, the step that ended the taken branch runs again.
    _nextItem = exit->second;
  }
  if (dynamic_cast<const SFCParallel*>(preceding.get()) && !_parallelStack.empty() &&
      _parallelStack.top().first == preceding) {
    const CoSimulationInfoPtr info = _parallelStack.top().second;
    info->finished.assign(info->finished.size(), false);
    info->index = 0;
  }
}

void Simulator::visitSFCJump(boost::shared_ptr<SFCJump> jump) { _nextItem = jump->getJumpDestination(); }

void Simulator::visitSFCAlternative(boost::shared_ptr<SFCAlternative> alternative) {
  const SFCItemPtr preceding = alternative->getPrev();
  for (const SFCTransitionPtr& transition : alternative->getTransitions()) {
    if (evalTransition(transition)) {
      leavePreceding(preceding, alternative.get());
      _nextItem = getSubsequentItem(transition);
      return;
    }
  }
  if (!preceding || alternative->getParent() == preceding.get()) {
    _nextItem = alternative;
    waitIdle();
    return;
  }
  _nextItem = preceding;
}

void Simulator::visitSFCParallel(boost::shared_ptr<SFCParallel> parallel) {
  // The parallel's round-robin state: on top while its branches run, further down while a nested
  // parallel of one of its branches is still entered.
  CoSimulationInfoPtr info;
  for (std::size_t i = _parallelStack.size(); i > 0 && !info; --i) {
    if (_parallelStack.at(i - 1).first == parallel) {
      info = _parallelStack.at(i - 1).second;
    }
  }
  const unsigned branches = parallel->getNumBranches();
  if (!info) {
    _programMapStack.push_back(_currentProgramMap);
    _currentProgramMap.clear();
    info = CoSimulationInfo::create();
    for (unsigned i = 0; i < branches; ++i) {
      info->items.push_back(parallel->getStartItem(i));
      info->finished.push_back(false);
      info->ended.push_back(false);
    }
    _parallelStack.push(std::make_pair(parallel, info));
  }
  if (branches == 0 || info->items.size() != branches) {
    // No branch to run (or the branches changed under the run): the parallel is done. It stays
    // entered, so that the transition behind it leaves it as it leaves any parallel.
    _nextItem = parallel->getNext();
    return;
  }

  // Branches that ended have no turn; devices are read before the first branch that still runs
  // and written after the last one.
  unsigned first = branches;
  unsigned last = branches;
  for (unsigned i = 0; i < branches; ++i) {
    if (!info->ended[i]) {
      first = first == branches ? i : first;
      last = i;
    }
  }
  if (first == branches) {
    // Every branch ended and the transition behind the parallel did not hold: nothing runs, so
    // the parallel waits like a step without diagram before the transition is evaluated again.
    waitIdle();
    finishParallel(parallel);
    return;
  }
  std::uint32_t index = info->index % branches;
  while (info->ended[index]) {
    index = (index + 1) % branches;
  }
  _readDevices = index == first;
  _writeDevices = index == last;

  if (!info->items[index] || info->items[index] == parallel) {
    info->items[index] = parallel->getStartItem(index);
  }
  _currentItem = info->items[index];
  const SFCItemPtr executed = _currentItem;
  const bool isStep = static_cast<bool>(boost::dynamic_pointer_cast<SFCSimple>(_currentItem));
  try {
    executeStep();
  } catch (...) {
    _readDevices = true;
    _writeDevices = true;
    if (!_parallelStack.empty() && _parallelStack.top().first == parallel && !_programMapStack.empty()) {
      try {
        stopCurrentPrograms();
      } catch (...) {
      }
      _currentProgramMap = _programMapStack.back();
      _programMapStack.pop_back();
      _parallelStack.pop();
    }
    throw;
  }

  // A step passes the turn on, and so does an item that waits (a transition starting the branch
  // while it does not hold), so that it never holds up the other branches; so does the end of a
  // branch.
  bool passTurn = isStep || _currentItem == executed;
  if (!_currentItem) {
    info->finished[index] = true;
    // A finished branch runs its last step again on its later turns; a branch that a transition
    // or a nested parallel ended has nothing to run again.
    info->ended[index] = !isStep;
    passTurn = true;
  } else {
    info->items[index] = _currentItem;
  }
  bool allDone = false;
  if (passTurn) {
    info->index = (index + 1) % branches;
    // After the last running branch's turn the round is over: the parallel is done when every
    // branch is.
    if (index == last) {
      allDone = true;
      for (unsigned i = 0; i < branches; ++i) {
        allDone = allDone && (info->finished[i] || info->ended[i]);
      }
    }
  }

  _readDevices = true;
  _writeDevices = true;
  if (allDone) {
    qCDebug(sfcWalk) << "All finished";
    finishParallel(parallel);
  } else {
    _nextItem = parallel;
  }
  qCDebug(sfcWalk) << static_cast<const void*>(parallel.get()) << static_cast<const void*>(_nextItem.get());
}

void Simulator::finishParallel(const SFCParallelPtr& parallel) {
  _nextItem = parallel->getNext();
  if (_nextItem || _parallelStack.empty() || _parallelStack.top().first != parallel ||
      _programMapStack.empty()) {
    // The transition behind it leaves it.
    return;
  }
  // Nothing behind it (it ends a branch of an enclosing parallel, or the chart): no transition
  // will leave it, so it is left now and its diagrams stop.
  std::exception_ptr failure;
  try {
    stopCurrentPrograms();
  } catch (...) {
    failure = std::current_exception();
  }
  _currentProgramMap = _programMapStack.back();
  _programMapStack.pop_back();
  _parallelStack.pop();
  if (failure) {
    std::rethrow_exception(failure);
  }
}

bool Simulator::evalTransition(const SFCTransitionPtr& transition) {
  const SFCTransition::ExpressionPtr expression = transition->getExpr();
  if (!expression) {
    return false;
  }
  const expr::sim::session::ExprSessionPtr session = expr::sim::session::ExprSession::create();
  expr::sim::Simulator simulator(session, _execSession.get());
  expression->acceptGenerator(simulator);
  return session->getBooleanResult();
}

} // namespace sim
} // namespace sfc
} // namespace morlin
