/*
 * Keeps the item graph of a chart consistent during edits and answers queries by walking it.
 * setRootItem, removeItem and setProtection take the exclusive lock before they change anything;
 * addSFCSimpleToProject and itemInserted take none themselves. For each attached step, its
 * _attachedTo pointer and its entry in _attachedSteps must agree, which attachStep and detachStep
 * ensure, while the project record is kept beside them. Queries mostly run through walkSFCItems
 * with a callback whose true result ends the walk. Removal collects the affected steps while their
 * links are still intact.
 */
#include "morlin/sfc/model/Model.h"

#include <algorithm>
#include <string>

#include "morlin/gen/VisitorCast.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/gen/NoSFCVisitor.h"
#include "morlin/sfc/gen/SFCVisitor.h"
#include "morlin/sfc/model/SFCComplex.h"
#include "morlin/sfc/model/SFCItemWalk.h"
#include "morlin/sfc/model/SFCJump.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"
#include "tessil/Log.h"

using tyk::core::variant::Variant;

namespace morlin {
namespace sfc {

ModelPtr Model::create(model::Project* project) { return ModelPtr(new Model(project)); }

Model::Model(model::Project* project)
    : model::Program(nullptr, 1), _project(project), _rootItem(), _protection(0) {}

Model::~Model() {
  // The diagrams may outlive the chart: none may keep it as a parent program.
  for (SFCSimple* step : _attachedSteps) {
    // This repeats the work of detachStep instead of calling it, because detachStep erases from
    // _attachedSteps and would invalidate the iterator of this loop.
    step->_attachedTo->deregisterObserver(observer::PROGRAM_CHANGED, step);
    step->_attachedTo->removeParentProgram(this);
    step->_attachedTo = nullptr;
  }
  _attachedSteps.clear();
  // Jumps back to earlier steps close reference cycles; unlink what the chart reaches. The items
  // are kept until all are unlinked, so that none is freed through a long chain of owners.
  std::vector<SFCItemPtr> items;
  // Collecting is finished before a link is cut, since the walk follows the very links that the
  // next loop resets.
  walkSFCItems(_rootItem, true, [&items](const SFCItemPtr& item) {
    items.push_back(item);
    return false;
  });
  for (const SFCItemPtr& item : items) {
    item->_next.reset();
    if (SFCComplex* complex = dynamic_cast<SFCComplex*>(item.get())) {
      complex->_startItems.clear();
    }
    if (SFCJump* jump = dynamic_cast<SFCJump*>(item.get())) {
      // The destination may be held elsewhere and live on, so it must drop its plain pointer to
      // the jump first; after the reset below it could no longer be reached from here.
      if (jump->_destination) {
        jump->_destination->deregisterObserver(observer::NAME_CHANGED, jump);
      }
      jump->_destination.reset();
    }
  }
  _rootItem.reset();
}

void Model::acceptGenerator(tessil::gen::Generator& generator) {
  morlin::gen::visitorCast<gen::SFCVisitor, gen::NoSFCVisitor>(generator).visitModel(getPtr());
}

std::string Model::getIdentifier(morlin::gen::session::SerializationIdSession& session) {
  return session.addSFCModel(this);
}

// An empty item is accepted: the chart then has no first item, the step bookkeeping does nothing
// and observers get a null source.
void Model::setRootItem(const SFCItemPtr& item) {
  model::Program::ScopedLock lock;
  getExclusiveLock(lock);
  // The parent entry belongs to the step, not to its place in the chart: a root step that stays
  // in the chart keeps it.
  _rootItem = item;
  addSFCSimpleToProject(item);
  notify(observer::ROOT_ITEM_CHANGED, item.get(), Variant());
}

SFCSimplePtr Model::getInitialState() const {
  // Steps inside branches are not looked at: for a branching followed by step A the result is A.
  for (SFCItemPtr item = _rootItem; item; item = item->getNext()) {
    if (const SFCSimplePtr step = boost::dynamic_pointer_cast<SFCSimple>(item)) {
      return step;
    }
    // A sequence that closes back on its first item without holding a step would otherwise be
    // walked forever.
    if (item->getNext() == _rootItem) {
      break;
    }
  }
  return SFCSimplePtr();
}

void Model::getSFCSimplesRec(const SFCItemPtr& item, std::vector<SFCSimplePtr>& steps, bool followSequence) {
  walkSFCItems(item, followSequence, [&steps](const SFCItemPtr& current) {
    if (const SFCSimplePtr step = boost::dynamic_pointer_cast<SFCSimple>(current)) {
      steps.push_back(step);
    }
    return false;
  });
}

namespace {

/// The first step from `root` on, depth first, that `match` accepts.
template <typename Match> SFCSimplePtr findStep(const SFCItemPtr& root, Match match) {
  SFCSimplePtr found;
  walkSFCItems(root, true, [&](const SFCItemPtr& item) {
    const SFCSimplePtr step = boost::dynamic_pointer_cast<SFCSimple>(item);
    if (step && match(*step)) {
      found = step;
    }
    // True ends the walk at the first match, so a later step with the same name or program cannot
    // replace it.
    return bool(found);
  });
  return found;
}

} // namespace

SFCSimplePtr Model::findSFCSimple(const std::string& name) const {
  const util::XmlString wanted(name);
  return findStep(_rootItem, [&wanted](const SFCSimple& step) { return step.getName() == wanted; });
}

SFCSimplePtr Model::findSFCSimple(const model::ProgramPtr& program) const {
  return findStep(_rootItem, [&program](const SFCSimple& step) { return step.getProgramRef() == program; });
}

std::vector<std::string> Model::conditionFaults() const {
  std::vector<std::string> faults;
  for (const tyk::core::Message& fault : conditionFaultMessages()) {
    faults.push_back(fault.english());
  }
  return faults;
}

std::vector<tyk::core::Message> Model::conditionFaultMessages() const {
  std::vector<tyk::core::Message> faults;
  walkSFCItems(_rootItem, true, [&faults](const SFCItemPtr& item) {
    const SFCTransitionPtr transition = boost::dynamic_pointer_cast<SFCTransition>(item);
    if (!transition) {
      return false;
    }
    const tyk::core::Message fault = transition->getExprFaultMessage();
    // An empty message means that the condition can be evaluated; the faults keep the order of the
    // walk.
    if (!fault.empty()) {
      faults.push_back(fault);
    }
    return false;
  });
  return faults;
}

// Counting starts at the initial step, not at the root item. If the root is an alternative with
// two steps in its branches and a last step A follows, the result is 1.
unsigned Model::numSFCSimples() const {
  const SFCSimplePtr initial = getInitialState();
  if (!initial) {
    return 0;
  }
  std::vector<SFCSimplePtr> steps;
  getSFCSimplesRec(initial, steps, true);
  return static_cast<unsigned>(steps.size());
}

// A throwaway session serves as the register of names: the names of all steps reachable from the
// root go in first, then the wanted one. With steps "Run" and "Halt", "Wait" comes back unchanged
// and "Run" gets a number. The wanted name is added with a null item because no step bears it yet.
util::XmlString Model::generateUniqueSimpleName(const util::XmlString& name) const {
  const morlin::gen::session::SerializationIdSessionPtr session =
      morlin::gen::session::SerializationIdSession::create();
  std::vector<SFCSimplePtr> steps;
  getSFCSimplesRec(_rootItem, steps, true);
  for (const SFCSimplePtr& step : steps) {
    session->addSFCItem(step.get(), step->getName(), false, false);
  }
  return util::XmlString(session->addSFCItem(nullptr, name, false, false));
}

util::XmlString Model::generateUniqueSimpleName(const std::string& name) const {
  return generateUniqueSimpleName(util::XmlString(name));
}

void Model::removeItem(const SFCItemPtr& item) {
  if (!item) {
    return;
  }
  model::Program::ScopedLock lock;
  getExclusiveLock(lock);
  if (item == _rootItem) {
    // The chart would keep an unlinked first item; the first step is never removed.
    tessil::Log::singleton() << tessil::Log::Warning
                             << TYK_MESSAGE("morlin::sfc::Model",
                                            "The first item of a chart cannot be removed.")
                             << '\n';
    return;
  }
  std::vector<SFCSimplePtr> removed;
  const SFCItemPtr prev = item->getPrev();
  const SFCItemPtr next = item->getNext();
  if (prev) {
    SFCComplex* branching = dynamic_cast<SFCComplex*>(prev.get());
    // An item whose previous item is a branching either starts one of its branches or follows it
    // in the outer sequence; the parent tells the two apart.
    if (branching && item->getParent() == prev.get()) {
      const int index = branching->getBranchIndex(item);
      if (index < 0) {
        // Its branching does not list it: the chart's links are broken here; leave them.
        return;
      }
      // With false only this item and, for a branching, the steps in its branches are collected;
      // the items behind it stay in the chart.
      getSFCSimplesRec(item, removed, false);
      if (!next) {
        // The branch goes as a whole; BRANCH_REMOVED tells the observers, not ITEM_REMOVED.
        branching->removeBranch(index);
        forgetSteps(removed);
        retargetJumps(removed);
        return;
      }
      // In a branch A, B, C that loses A, B becomes the start item, and the setPrev below points B
      // back at the branching.
      branching->removeBranchStartItem(index);
    } else {
      getSFCSimplesRec(item, removed, false);
      prev->setNext(next);
    }
  }
  if (next) {
    next->setPrev(prev);
  }
  forgetSteps(removed);
  // The next link is a strong one: left in place, the removed item would keep the rest of the
  // chart's sequence alive.
  item->setNext(SFCItemPtr());
  item->setPrev(SFCItemPtr());
  // Sent after the neighbours are joined, so an observer that walks the chart finds the sequence
  // without the item.
  notify(observer::ITEM_REMOVED, this, Variant(item));
  // Jumps to steps inside a removed branching hear no ITEM_REMOVED of their own.
  retargetJumps(removed);
}

// A step without a diagram has neither a project record nor a parent entry to take back. Without a
// project only the parent entry goes.
void Model::forgetSteps(const std::vector<SFCSimplePtr>& removed) {
  for (const SFCSimplePtr& step : removed) {
    const SFCSimple::SDFModelPtr diagram = step->getSDFModel();
    if (diagram) {
      if (_project) {
        _project->removeSFCSimple(diagram, step);
      }
      detachStep(step.get());
    }
  }
}

// Must run after the steps are unlinked, so that the walk from the root meets only jumps that
// stay. The jumps are gathered first and changed afterwards, which keeps the walk off a chart that
// is being altered. Removing a lone transition yields no steps and skips the walk.
void Model::retargetJumps(const std::vector<SFCSimplePtr>& removed) {
  if (removed.empty()) {
    return;
  }
  std::vector<SFCJumpPtr> jumps;
  walkSFCItems(_rootItem, true, [&](const SFCItemPtr& item) {
    const SFCJumpPtr jump = boost::dynamic_pointer_cast<SFCJump>(item);
    if (jump && jump->getJumpDestination() &&
        std::find(removed.begin(), removed.end(), jump->getJumpDestination()) != removed.end()) {
      jumps.push_back(jump);
    }
    return false;
  });
  for (const SFCJumpPtr& jump : jumps) {
    jump->setJumpDestination(jump->getRootStep());
  }
}

void Model::itemInserted(const SFCItemPtr& item) { notify(observer::ITEM_INSERTED, this, Variant(item)); }

void Model::addSFCSimpleToProject(const SFCItemPtr& item) {
  const SFCSimplePtr step = boost::dynamic_pointer_cast<SFCSimple>(item);
  if (!step || !step->getSDFModel()) {
    return;
  }
  attachStep(step.get());
  if (_project) {
    _project->addSFCSimple(step->getSDFModel(), step);
  }
}

void Model::attachStep(SFCSimple* step) {
  const SFCSimple::SDFModelPtr diagram = step->getSDFModel();
  // Same diagram, or none before and now: nothing to do, which keeps the entry single when a step
  // is linked in again. When a step changes from diagram D to E, _attachedTo still names D, so
  // detachStep releases D before E is entered. When it changes to none, only D is released.
  if (step->_attachedTo == diagram.get()) {
    return;
  }
  detachStep(step);
  if (!diagram) {
    return;
  }
  diagram->addParentProgram(this);
  diagram->registerObserver(observer::PROGRAM_CHANGED, static_cast<observer::Observer*>(step));
  // A plain pointer that keeps nothing alive; it has to be cleared through detachStep or the
  // chart's destructor before the diagram goes.
  step->_attachedTo = diagram.get();
  _attachedSteps.insert(step);
}

void Model::detachStep(SFCSimple* step) {
  if (!step->_attachedTo) {
    return;
  }
  // Uses _attachedTo and not getSDFModel, because the step may already have been given another
  // diagram.
  step->_attachedTo->deregisterObserver(observer::PROGRAM_CHANGED, static_cast<observer::Observer*>(step));
  step->_attachedTo->removeParentProgram(this);
  step->_attachedTo = nullptr;
  _attachedSteps.erase(step);
}

void Model::setProtection(Protection_t protection) {
  model::Program::ScopedLock lock;
  getExclusiveLock(lock);
  _protection = protection;
  // The lock lasts to the end of the method, so observers are notified while it is still held.
  notify(observer::PROTECTION_CHANGED, this, Variant(protection));
}

} // namespace sfc
} // namespace morlin
