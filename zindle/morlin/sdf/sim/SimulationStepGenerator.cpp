#include "morlin/sdf/sim/SimulationStepGenerator.h"

#include <pthread.h>

#include "morlin/model/Program.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"
#include "morlin/sim/StepClock.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "tessil/Log.h"
#include "tyk/core/variant/Math.h"

namespace morlin {
namespace sdf {
namespace sim {

using morlin::sim::session::VariableSessionPtr;
using tyk::core::variant::Variant;

namespace {

/// A plan of this many entries or more is fired with prefetch hints: its units' memory outgrows
/// the processor's caches, so that each firing would otherwise wait for memory in turn. A smaller
/// one stays in the caches and would only pay the hints' instructions.
constexpr std::ptrdiff_t prefetchingPlan = 4096;
/// How many plan entries ahead of the firing the sessions, and then what they point to, are
/// prefetched: far enough for memory to answer meanwhile, near enough to stay in the cache.
constexpr std::ptrdiff_t sessionsAhead = 8;
constexpr std::ptrdiff_t linksAhead = 4;

std::int64_t nanoseconds(const util::XTime& time) {
  return time.getSec() * util::XTime::NanoSecondsPerSecond + time.getNanoSec();
}

} // namespace

SimulationStepGenerator::SimulationStepGenerator(const session::ExecutionSessionPtr& session,
                                                 const util::XTime& timeSlice)
    : _session(session), _timeSlice(timeSlice), _clock(&morlin::sim::StepClock::current()),
      _math(&tyk::core::variant::Math::singleton()), _run(session ? session->getExecutionSession() : nullptr) {}

SimulationStepGenerator::~SimulationStepGenerator() {}

void SimulationStepGenerator::visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization>) {}

void SimulationStepGenerator::visitSDFGraph(boost::shared_ptr<SDFGraph>) {}

void SimulationStepGenerator::visitModel(boost::shared_ptr<Model> model) { visitModel(model, true, true); }

void SimulationStepGenerator::visitModel(boost::shared_ptr<Model> model, bool readDevices,
                                         bool writeDevices) {
  // Held through the sleep: an edit of the diagram waits at most until this step's slice is over.
  // An edit that waited through the last step goes first, so that the next step cannot take the
  // lock again before it on a busy machine.
  model->letWaitingLockersIn();
  model::Program::ScopedLock lock;
  model->getSharedLock(lock, 1);
  // Restored on every way out, so that a firing never relies on a lock given back.
  struct LockedModel {
    const Model*& held;
    const Model* before;
    ~LockedModel() { held = before; }
  } locked{_lockedModel, _lockedModel};
  _lockedModel = model.get();
  _thread = static_cast<std::uint64_t>(pthread_self());
  _session->deleteRemovedActors();
  _session->addPendingActors(true);

  const morlin::sim::StepClock& clock = *_clock;
  session::StepDeadlines& deadlines = _session->getStepDeadlines();
  const util::XTime begin = clock.now();
  const util::XTime deadline = deadlines.next(begin, _timeSlice);
  morlin::sim::session::ExecutionSession* project = _session->getExecutionSession();
  if (readDevices && project) {
    project->readDevices();
  }
  // A schedule that no longer fits the graph (a failed rescheduling) must not be fired.
  const boost::shared_ptr<SDFScheduleNode>& schedule = model->getSchedule();
  if (schedule && model->scheduleFitsGraph()) {
    run(_session->getFiringPlan(schedule));
  }
  if (writeDevices && project) {
    project->writeDevices();
  }
  const util::XTime worked = clock.now();
  session::CycleFigures& figures = _session->getCycleFigures();
  const std::int64_t work = nanoseconds(worked) - nanoseconds(begin);
  if (worked > deadline) {
    // Late: no sleep, and the lost time is not made up. A step without slice keeps no time and is
    // never late.
    deadlines.ended(false);
    const bool timed = _timeSlice > util::XTime(0.0);
    figures.record(work, timed ? nanoseconds(worked) - nanoseconds(deadline) : 0, timed);
    return;
  }
  // The run's termination ends the sleep early; the chart or the diagram loop then unwinds.
  if (project) {
    project->sleepUntil(deadline);
  } else {
    morlin::sim::session::ExecutionSession::sleepUntil(deadline, nullptr);
  }
  deadlines.ended(true);
  // A step that woke a whole slice or more after its deadline has lost the next step's slice as
  // surely as one whose work overran: it counts as late.
  const std::int64_t lateness = nanoseconds(clock.now()) - nanoseconds(deadline);
  figures.record(work, lateness, lateness >= nanoseconds(_timeSlice) && _timeSlice > util::XTime(0.0));
}

void SimulationStepGenerator::visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode> node) {
  run(_session->makeFiringPlan(node));
}

void SimulationStepGenerator::run(const session::FiringPlan& plan) {
  const std::vector<Entry>& entries = plan.entries();
  run(entries.data(), entries.data() + entries.size(), plan.getGeneration());
}

inline void SimulationStepGenerator::fire(Actor& actor, session::ActorExecutionSession& unit, bool lockUnit) {
  // Read before isStepRequired clears it, and handed to it, so that the flag is read once.
  const bool explicitStep = unit.isStepExplicitlyRequested();
  if (!unit.isStepRequired(*_session->getPortMappingSession(), explicitStep)) {
    return;
  }
  if (!lockUnit) {
    fireLocked(actor, unit, explicitStep);
    return;
  }
  model::Program::FiringLock firing(actor, _lockedModel, _thread);
  fireLocked(actor, unit, explicitStep);
}

void SimulationStepGenerator::run(const Entry* begin, const Entry* end, std::uint64_t generation) {
  if (end - begin >= prefetchingPlan) {
    runEntries<true>(begin, end, generation);
  } else {
    runEntries<false>(begin, end, generation);
  }
}

template <bool prefetching>
void SimulationStepGenerator::runEntries(const Entry* begin, const Entry* end, std::uint64_t generation) {
  // The step's lock is held throughout, or not at all.
  const bool inStep = _lockedModel != nullptr;
  for (const Entry* entry = begin; entry != end; ++entry) {
    if (entry->span > 0) {
      const Entry* body = entry + 1;
      for (std::uint32_t i = 0; i < entry->repetitions; ++i) {
        run(body, body + entry->span, generation);
      }
      entry += entry->span;
      continue;
    }
    for (std::uint32_t i = 0; i < entry->repetitions; ++i) {
      // The common case in place: inside a step, with the set of sessions the plan was built for.
      if (inStep && generation == _session->getActorsGeneration()) {
        if (prefetching) {
          prefetchAhead(entry, end);
        }
        if (entry->unit) {
          fire(*entry->actor, *entry->unit, true);
        }
      } else {
        fire(*entry->actor, entry->unit, generation);
      }
    }
  }
}

void SimulationStepGenerator::prefetchAhead(const Entry* entry, const Entry* end) {
  // The memory of the units a few entries ahead is asked for now: their sessions and locks first,
  // then what the sessions asked for earlier point to. Only with the plan's sessions current (the
  // caller's condition): an outdated one may be gone.
  if (end - entry > sessionsAhead && entry[sessionsAhead].unit) {
    entry[sessionsAhead].unit->prefetchSession();
    __builtin_prefetch(entry[sessionsAhead].actor->firingLockAddress());
  }
  if (end - entry > linksAhead && entry[linksAhead].unit) {
    entry[linksAhead].unit->prefetchLinked();
  }
}

void SimulationStepGenerator::visitActor(boost::shared_ptr<Actor> actor) {
  // Generation 0 is never current: the session is looked up.
  fire(*actor, nullptr, 0);
}

void SimulationStepGenerator::fire(Actor& actor, session::ActorExecutionSession* unit,
                                   std::uint64_t generation) {
  // Inside a step the diagram's shared lock keeps every other thread's edit out (an edit locks the
  // diagram exclusively), so the unit is locked only when it fires; elsewhere it is locked first.
  if (_lockedModel) {
    fireUnit(actor, unit, generation, true);
    return;
  }
  model::Program::ScopedLock lock;
  actor.getSharedLock(lock, 1);
  fireUnit(actor, unit, generation, false);
}

void SimulationStepGenerator::fireUnit(Actor& actor, session::ActorExecutionSession* unit,
                                       std::uint64_t generation, bool lockUnit) {
  // Every unit of the diagram has a session once the pending additions were made; one that has
  // none is not fired. A unit step that edits the diagram changes the set of sessions in the middle
  // of a step: the sessions are then looked up for the rest of it. A session removed meanwhile
  // lives on until the next pass releases it.
  if (generation != _session->getActorsGeneration()) {
    unit = _session->findActorExecutionSession(&actor);
  }
  if (unit) {
    fire(actor, *unit, lockUnit);
  }
}

void SimulationStepGenerator::fireLocked(Actor& actor, session::ActorExecutionSession& unit,
                                         bool explicitStep) {
  // The links are walked by pointer: each kind's end is worked out once.
  const auto inputs = unit.links().inputs();
  for (const auto *input = inputs.begin(), *end = inputs.end(); input != end; ++input) {
    session::PortExecutionSession& buffer = *input->buffer;
    if (buffer.getDelayCnt(input->edgeId) > 0) {
      buffer.decDelayCnt(input->edgeId);
    } else if (const Variant* newest = buffer.newest()) {
      input->session->write(*newest);
    } else {
      input->session->write(buffer.top());
    }
  }

  if (unit.isGlobalVariableReader()) {
    serveGlobalVariableReader(actor, unit);
  } else if (unit.isGlobalVariableWriter()) {
    serveGlobalVariableWriter(actor, unit);
  } else {
    unit.step(_run, &actor);
  }

  // Looked at again: the unit's step may have changed the diagram's connections.
  const tyk::core::variant::Math& math = *_math;
  // The same stamp is the same value: the comparison by value is left out.
  const auto passOn = [explicitStep, &math](const Variant& held, const Variant& produced) {
    return explicitStep || (held != produced && math.isNotEqual(held, produced));
  };
  const auto outputs = unit.links().outputs();
  const auto* const end = outputs.end();
  for (const auto* output = outputs.begin(); output != end;) {
    // An output's links are side by side: its value is read once for all of its buffers.
    const morlin::sim::session::VariableSession* source = output->session;
    const Variant produced = output->session->read();
    for (; output != end && output->session == source; ++output) {
      session::PortExecutionSession& buffer = *output->buffer;
      // The newest value is compared in place; only a buffer that is not full hands out a copy.
      const Variant* newest = buffer.newest();
      if (newest ? passOn(*newest, produced) : passOn(buffer.top(), produced)) {
        buffer.replace(produced);
      }
    }
  }
}

void SimulationStepGenerator::serveGlobalVariableReader(Actor& actor, session::ActorExecutionSession& unit) {
  GlobalVariableBinding& bound = *unit.globalVariableBinding();
  if (!bound.value) {
    reportSkipped(
        actor, unit,
        TYK_MESSAGE("morlin::sdf::sim::SimulationStepGenerator", "it has no output connector \"value\""));
    return;
  }
  if (const VariableSessionPtr& global = globalVariableSessionOf(actor, unit, bound)) {
    bound.value->write(global->read());
    // The reader fires again in the next step, to follow the variable.
    unit.requestStep();
  }
}

void SimulationStepGenerator::serveGlobalVariableWriter(Actor& actor, session::ActorExecutionSession& unit) {
  GlobalVariableBinding& bound = *unit.globalVariableBinding();
  if (!bound.newValue || !bound.writeEnable) {
    reportSkipped(actor, unit,
                  TYK_MESSAGE("morlin::sdf::sim::SimulationStepGenerator",
                              "it lacks the input connector \"new_value\" or \"write_enable\""));
    return;
  }
  const VariableSessionPtr& global = globalVariableSessionOf(actor, unit, bound);
  if (!global || !bound.writeEnable->read().toBool()) {
    return;
  }
  const Variant value = bound.newValue->read();
  if (!value.isEmpty()) {
    global->write(value);
  } else if (unit.firstSkipReport()) {
    // An unconnected "new_value" without a default holds no value: the variable keeps its own.
    tessil::Log::singleton() << tessil::Log::Warning
                             << TYK_MESSAGE("morlin::sdf::sim::SimulationStepGenerator",
                                            "Global variable writer \"%1\": \"new_value\" holds no value, so "
                                            "nothing is written")
                                    .arg(actor.getName().toStdString())
                             << '\n';
  }
}

const VariableSessionPtr&
SimulationStepGenerator::globalVariableSessionOf(const Actor& actor, session::ActorExecutionSession& unit,
                                                 GlobalVariableBinding& bound) const {
  // Read first: a change made while the variable is looked up moves it again.
  const std::uint64_t generation = model::GlobalVariable::bindingGeneration();
  if (bound.generation == generation) {
    return bound.global;
  }
  bound.generation = generation;
  const std::string name = actor.getName().toStdString();
  morlin::sim::session::ExecutionSession* project = _session->getExecutionSession();
  const Model* diagram = actor.getModel();
  const model::GlobalVariablePtr variable = diagram && diagram->getProject()
                                                ? diagram->getProject()->globalVariableByName(name)
                                                : model::GlobalVariablePtr();
  bound.global = project && variable ? project->getGlobalVariableSession(variable) : VariableSessionPtr();
  if (!bound.global) {
    reportSkipped(
        actor, unit,
        TYK_MESSAGE("morlin::sdf::sim::SimulationStepGenerator", "there is no global variable \"%1\"")
            .arg(name));
  }
  return bound.global;
}

void SimulationStepGenerator::reportSkipped(const Actor& actor, session::ActorExecutionSession& unit,
                                            const tyk::core::Message& why) {
  if (unit.firstSkipReport()) {
    tessil::Log::singleton() << tessil::Log::Warning
                             << TYK_MESSAGE("morlin::sdf::sim::SimulationStepGenerator",
                                            "Skipping actor \"%1\": %2!")
                                    .arg(actor.getName().toStdString())
                                    .arg(why)
                             << '\n';
  }
}

} // namespace sim
} // namespace sdf
} // namespace morlin
