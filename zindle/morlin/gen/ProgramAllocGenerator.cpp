/*
 * Follows the program tree down from the program the project refers to, records the programs it
 * reaches in the session and has state ids given to the project, schedule nodes and steps.
 * visitProgram is the hub: it makes the given program's numbering current in _current and
 * dispatches by kind, and the visits then take ids from that numbering. It leaves _current
 * changed, so callers that go on with their own items restore it themselves.
 */
#include "morlin/gen/ProgramAllocGenerator.h"

#include "morlin/gen/session/CodegenSession.h"
#include "morlin/gen/session/StateSession.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCAlternative.h"
#include "morlin/sfc/model/SFCParallel.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "tessil/Exception.h"

namespace morlin {
namespace gen {

ProgramAllocGenerator::ProgramAllocGenerator(const boost::shared_ptr<session::CodegenSession>& session)
    : _session(session) {
  if (!_session) {
    throw util::Exception("Program allocation needs a code-generation session.");
  }
}

ProgramAllocGenerator::~ProgramAllocGenerator() = default;

void ProgramAllocGenerator::addReferenced(const model::Program* program) {
  // Bare pointers are stored, so the programs must outlive their use through the session.
  _session->referencedPrograms().insert(program);
}

void ProgramAllocGenerator::visitProject(boost::shared_ptr<model::Project> project) {
  const session::StateSessionPtr& states = _session->stateSession();
  // The null program selects the numbering outside any program, in which the project gets its own
  // id.
  _current = states->getSubprogramSession(boost::shared_ptr<model::Program>());
  _current->getStateId(project);
  visitProgram(project->getProgramRef());
  _current = states->getSubprogramSession(boost::shared_ptr<model::Program>());
  _current.reset();
}

void ProgramAllocGenerator::visitProjectSettings(boost::shared_ptr<model::ProjectSettings>) {}

void ProgramAllocGenerator::visitProgram(const boost::shared_ptr<model::Program>& program) {
  // Returning before _current changes matters: a null program would otherwise select the project's
  // numbering.
  if (!program) {
    return;
  }
  _current = _session->stateSession()->getSubprogramSession(program);
  // A program is one of four kinds; each accepts the pass through its own visit.
  if (const auto chart = boost::dynamic_pointer_cast<sfc::Model>(program)) {
    chart->acceptGenerator(*this);
  } else if (const auto diagram = boost::dynamic_pointer_cast<sdf::Model>(program)) {
    diagram->acceptGenerator(*this);
  } else if (const auto unit = boost::dynamic_pointer_cast<sdf::Actor>(program)) {
    unit->acceptGenerator(*this);
  } else if (const auto parallel = boost::dynamic_pointer_cast<sfc::SFCParallel>(program)) {
    parallel->acceptGenerator(*this);
  }
}

void ProgramAllocGenerator::visitModel(boost::shared_ptr<sdf::Model> model) {
  addReferenced(model.get());
  if (const boost::shared_ptr<sdf::SDFScheduleNode>& schedule = model->getSchedule()) {
    schedule->acceptGenerator(*this);
  }
}

void ProgramAllocGenerator::visitSDFScheduleNode(boost::shared_ptr<sdf::SDFScheduleNode> node) {
  // A node without a unit only groups its children and gets no id.
  if (!node->getActor()) {
    for (auto it = node->getChildrenBegin(); it != node->getChildrenEnd(); ++it) {
      (*it)->acceptGenerator(*this);
    }
    return;
  }
  _current->getStateId(node);
  // Visiting the unit switches to the unit's numbering; without restoring, the next sibling node
  // would be numbered there.
  const boost::shared_ptr<session::SubprogramSession> remembered = _current;
  visitProgram(node->getActor());
  _current = remembered;
}

void ProgramAllocGenerator::visitActor(boost::shared_ptr<sdf::Actor> actor) { addReferenced(actor.get()); }

void ProgramAllocGenerator::visitActorTypeSpecialization(boost::shared_ptr<sdf::ActorTypeSpecialization>) {}

void ProgramAllocGenerator::visitSDFGraph(boost::shared_ptr<sdf::SDFGraph>) {}

void ProgramAllocGenerator::walkSequence(boost::shared_ptr<sfc::SFCItem> item) {
  for (; item; item = item->getNext()) {
    // For a chart with step A, a parallel branching holding B and C, then step D, A is numbered in
    // the chart and B, C and D in the branching.
    if (const auto parallel = boost::dynamic_pointer_cast<sfc::SFCParallel>(item)) {
      // Entering a parallel branching leaves its numbering current for the items after it.
      visitProgram(parallel);
    } else {
      item->acceptGenerator(*this);
    }
  }
}

void ProgramAllocGenerator::visitModel(boost::shared_ptr<sfc::Model> model) {
  addReferenced(model.get());
  walkSequence(model->getRootItem());
}

void ProgramAllocGenerator::visitSFCSimple(boost::shared_ptr<sfc::SFCSimple> step) {
  // The step takes its id in the surrounding numbering, before its program makes another one
  // current.
  _current->getStateId(step);
  const boost::shared_ptr<session::SubprogramSession> remembered = _current;
  visitProgram(step->getProgramRef());
  _current = remembered;
}

void ProgramAllocGenerator::visitSFCTransition(boost::shared_ptr<sfc::SFCTransition>) {}

void ProgramAllocGenerator::visitSFCJump(boost::shared_ptr<sfc::SFCJump>) {}

void ProgramAllocGenerator::visitSFCParallel(boost::shared_ptr<sfc::SFCParallel> parallel) {
  addReferenced(parallel.get());
  // The numbering is not reset between branches, so a parallel branching nested in the first
  // branch stays current for the second.
  for (auto it = parallel->getStartItemsBegin(); it != parallel->getStartItemsEnd(); ++it) {
    walkSequence(*it);
  }
}

void ProgramAllocGenerator::visitSFCAlternative(boost::shared_ptr<sfc::SFCAlternative> alternative) {
  // An alternative is not treated as a program: it is not recorded, and its items take ids from
  // the surrounding numbering.
  for (auto it = alternative->getStartItemsBegin(); it != alternative->getStartItemsEnd(); ++it) {
    walkSequence(*it);
  }
}

} // namespace gen
} // namespace morlin
