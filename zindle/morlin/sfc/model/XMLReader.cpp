// Reading side of the chart's project-file form: the reading constructors of the chart and its
// items and the steps that normalise the chart once it is read.
//
// Ids and references (md:id, md:sdfModel, md:dest) go through the load's id session, which turns
// them into lower-case C identifiers, so references match whatever their letter case. Transition
// conditions are kept as text and not parsed while reading; a condition that does not parse is
// no reading error.
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <xercesc/dom/DOMElement.hpp>

#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/ChildElements.h"
#include "morlin/model/Program.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCAlternative.h"
#include "morlin/sfc/model/SFCJump.h"
#include "morlin/sfc/model/SFCParallel.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"
#include "tessil/ErrorFetchingAttributeException.h"
#include "tessil/ErrorFetchingChildElementException.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/DOMUtil.h"

using morlin::gen::session::SerializationIdSessionPtr;
using XERCES_CPP_NAMESPACE::DOMElement;

namespace morlin {
namespace sfc {

namespace {

// Most branchings a file may nest inside each other; deeper files are refused rather than
// risking the call stack of the readers and of everyone who walks the chart.
const unsigned MaxNesting = 200;

// DOM gives an empty string for an absent attribute, so callers can't tell a missing attribute
// from an empty one and treat both alike.
util::XmlString attribute(DOMElement* element, const char* name) {
  return util::XmlString(element->getAttribute(util::XmlString(name)));
}

// The text of the element's md:id, registered for the item in the session.
void registerItem(SFCItem* item, DOMElement* element, const SerializationIdSessionPtr& session) {
  // Jumps look their destination up by this id, so items have to be registered before
  // resolveJumpDestinations() runs.
  session->addSFCItem(item, attribute(element, "md:id"), false, true);
}

// Branchings between the sequence's branching (included) and the top level.
unsigned nestingOf(const SFCItem* branching) {
  // Null, for the top-level sequence, gives 0; a branching in the top-level sequence gives 1.
  unsigned depth = 0;
  for (const SFCItem* item = branching; item; item = item->getParent()) {
    ++depth;
  }
  return depth;
}

// (md:sec, md:nsec); nanoseconds of a second and more are carried into the seconds.
util::XTime readTimeSlice(DOMElement* timeslice, const util::XmlString& stepName) {
  const unsigned long long sec = util::DOMUtil::getUnsignedLongLongAttribute(timeslice, "md:sec");
  const unsigned long long nsec = util::DOMUtil::getUnsignedLongLongAttribute(timeslice, "md:nsec");
  const unsigned long long perSecond = util::XTime::NanoSecondsPerSecond;
  const unsigned long long limit = static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());
  // Tested before the addition, so the sum can't overflow and fits the signed seconds it is cast
  // to. The subtraction can't wrap, because the carried seconds are far smaller than the limit.
  if (sec > limit - nsec / perSecond) {
    throw util::Exception("The time slice of step \"" + stepName.toStdString() + "\" is out of range.");
  }
  boost::xtime xt;
  // md:sec 2 with md:nsec 2500000000 becomes 4 seconds and 500000000 nanoseconds.
  xt.sec = static_cast<boost::xtime::xtime_sec_t>(sec + nsec / perSecond);
  xt.nsec = static_cast<boost::xtime::xtime_nsec_t>(nsec % perSecond);
  // Exactly 86400 seconds pass; one nanosecond more is refused.
  if (xt.sec > SFCSimple::maxTimeSliceSeconds || (xt.sec == SFCSimple::maxTimeSliceSeconds && xt.nsec > 0)) {
    throw util::Exception("The time slice of step \"" + stepName.toStdString() + "\" is longer than the " +
                          std::to_string(SFCSimple::maxTimeSliceSeconds) + " seconds a step may take.");
  }
  return util::XTime(xt);
}

// Looks for a parallel only: two branchings that are both not parallels count as the same kind.
bool sameKind(const SFCComplex& a, const SFCComplex& b) {
  const bool aParallel = dynamic_cast<const SFCParallel*>(&a) != nullptr;
  const bool bParallel = dynamic_cast<const SFCParallel*>(&b) != nullptr;
  return aParallel == bParallel;
}

} // namespace

// Builds the chart in three passes that depend on their order: read and link the items, flatten
// nested branchings, then resolve jumps. Jumps come last because they may lead to a step that
// stands further on and is not registered until the reading is done.
ModelPtr Model::create(model::Project* project, DOMElement* element, const SerializationIdSessionPtr& session,
                       const util::XTime& defaultTimeSlice) {
  if (!element) {
    throw util::ErrorFetchingChildElementException("md:sfc");
  }
  const ModelPtr model = create(project);
  session->addSFCModel(model.get(), attribute(element, "md:id"), false, true);
  try {
    model->setProtection(
        static_cast<Protection_t>(util::DOMUtil::getUnsignedLongLongAttribute(element, "md:protected")));
  } catch (const util::ErrorFetchingAttributeException&) {
    // The editor writes no attribute for an unprotected chart.
    tessil::Log::singleton() << tessil::Log::Debug << "No protected attribute found" << '\n';
  }
  DOMElement* const sequence =
      util::DOMUtil::getUniqueChildElementByName(element, "md:sfcSequence", true, false);
  try {
    model->parseSFCSequences(nullptr, sequence, session, defaultTimeSlice);
    model->fixComplexItemsRec(model->getRootItem());
    model->resolveJumpDestinations(model->getRootItem(), session);
  } catch (...) {
    // The chart is dropped: take back what its steps left in the project and on their diagrams.
    std::vector<SFCSimplePtr> steps;
    // The steps read so far already hear their diagrams through init(), so dropping the chart
    // alone is not enough. The error is thrown on unchanged for the caller to report.
    getSFCSimplesRec(model->getRootItem(), steps, true);
    model->forgetSteps(steps);
    throw;
  }
  return model;
}

// Works in two passes. The first creates and links the items of this sequence and remembers its
// branchings; the second reads the branches of those. A branching is thus linked into the chart
// before its contents are read, so nestingOf() can count from it up to the top level.
void Model::parseSFCSequences(SFCComplex* parent, DOMElement* sequence,
                              const SerializationIdSessionPtr& session, const util::XTime& defaultTimeSlice) {
  // Branches at level 200 are read, those at level 201 are refused before any of their items is
  // created.
  if (nestingOf(parent) > MaxNesting) {
    throw util::Exception("Branchings are nested more than " + std::to_string(MaxNesting) +
                          " levels deep in the chart.");
  }
  const ModelPtr self = getPtr();
  const util::XmlString simpleName("md:sfcSimple");
  const util::XmlString transitionName("md:sfcTransition");
  const util::XmlString jumpName("md:sfcJump");
  const util::XmlString alternativeName("md:sfcAlternative");
  const util::XmlString parallelName("md:sfcParallel");
  SFCItemPtr previous;
  std::vector<std::pair<SFCComplexPtr, DOMElement*>> branchings;
  model::forEachChildElement(sequence, [&](DOMElement* child) {
    const util::XmlString name(child->getTagName());
    SFCItemPtr item;
    SFCComplexPtr branching;
    if (name == simpleName) {
      item = SFCSimple::create(self, child, session, defaultTimeSlice);
    } else if (name == transitionName) {
      item = SFCTransition::create(self, child, session);
    } else if (name == jumpName) {
      item = SFCJump::create(self, child, session);
    } else if (name == alternativeName) {
      branching = SFCAlternative::create(self, child, session);
    } else if (name == parallelName) {
      branching = SFCParallel::create(self, child, session);
    } else {
      // The return leaves the lambda for this child alone. `previous` is unchanged, so the items
      // on both sides of the unknown element are linked to each other.
      tessil::Log::singleton() << tessil::Log::Warning
                               << TYK_MESSAGE("morlin::sfc::XMLReader",
                                              "Skipping unknown chart element \"%1\"!")
                                      .arg(name.toStdString())
                               << '\n';
      return;
    }
    if (branching) {
      item = branching;
      branchings.emplace_back(branching, child);
    }
    registerItem(item.get(), child, session);
    // For A, t, B at the top level, A becomes the root, t is inserted after A and B after t. In a
    // branch the first item opens the branch instead, so an empty md:sfcSequence adds no branch.
    if (previous) {
      previous->insertAfter(item);
    } else if (!parent) {
      setRootItem(item);
    } else {
      parent->appendBranch(item);
    }
    previous = item;
  });
  const util::XmlString sequenceName("md:sfcSequence");
  for (const auto& entry : branchings) {
    model::forEachChildElement(entry.second, [&](DOMElement* child) {
      // Other children of a branching are passed over without a warning.
      if (sequenceName == child->getTagName()) {
        parseSFCSequences(entry.first.get(), child, session, defaultTimeSlice);
      }
    });
  }
}

// Flattens branchings that directly hold one of their own kind. An alternative with the branches
// t1, (alternative of t2 and t3) and t4 becomes one alternative with t1, t2, t3 and t4 in that
// order.
void Model::fixComplexItemsRec(const SFCItemPtr& item) {
  for (SFCItemPtr current = item; current; current = current->getNext()) {
    const SFCComplexPtr outer = boost::dynamic_pointer_cast<SFCComplex>(current);
    if (!outer) {
      continue;
    }
    unsigned i = 0;
    while (i < outer->getNumBranches()) {
      // Contents first: the inner branching is flat by the time its branches move up, so they need
      // no second look.
      fixComplexItemsRec(outer->getStartItem(i));
      const SFCComplexPtr inner = boost::dynamic_pointer_cast<SFCComplex>(outer->getStartItem(i));
      // An inner branching with items behind it stays, as those items belong to all its branches
      // and would have no place after the move.
      if (!inner || inner->getNext() || !sameKind(*outer, *inner)) {
        ++i;
        continue;
      }
      // The branch holds nothing but a branching of the same kind: its branches take its place.
      outer->removeBranch(static_cast<int>(i));
      while (inner->getNumBranches() > 0) {
        const SFCItemPtr start = inner->getStartItem(0);
        std::vector<SFCItemPtr> rest;
        // Collected before the branch is moved, since only its first item is handed to
        // insertBranch(). The list also keeps the items alive while they are unlinked.
        for (SFCItemPtr next = start->getNext(); next; next = next->getNext()) {
          rest.push_back(next);
        }
        inner->removeBranch(0);
        outer->insertBranch(start, static_cast<int>(i));
        // Unchained first: linking an item in behind one that still points to it would close a loop.
        for (const SFCItemPtr& next : rest) {
          next->setNext(SFCItemPtr());
          next->setPrev(SFCItemPtr());
        }
        SFCItemPtr previous = start;
        for (const SFCItemPtr& next : rest) {
          previous->insertAfter(next);
          previous = next;
        }
        // Steps past the branch just placed, so the next one lands behind it and the order is
        // kept.
        ++i;
      }
    }
  }
}

// Follows the sequence in a loop and goes into branches by recursion. Each level takes the chart's
// lock again while the outer level still holds it, so the lock must let the same thread in
// repeatedly.
void Model::resolveJumpDestinations(const SFCItemPtr& item, const SerializationIdSessionPtr& session) {
  model::Program::ScopedLock lock;
  getExclusiveLock(lock);
  for (SFCItemPtr current = item; current; current = current->getNext()) {
    if (const SFCComplexPtr branching = boost::dynamic_pointer_cast<SFCComplex>(current)) {
      // Declared outside the inner test so that a parallel stays locked while its branches are
      // walked; for an alternative it stays unused.
      model::Program::ScopedLock parallelLock;
      if (const SFCParallelPtr parallel = boost::dynamic_pointer_cast<SFCParallel>(current)) {
        parallel->getExclusiveLock(parallelLock);
      }
      for (unsigned i = 0; i < branching->getNumBranches(); ++i) {
        resolveJumpDestinations(branching->getStartItem(i), session);
      }
    } else if (const SFCJumpPtr jump = boost::dynamic_pointer_cast<SFCJump>(current)) {
      jump->resolveJumpDestination(session);
    }
  }
}

SFCSimplePtr SFCSimple::create(const ModelPtr& model, DOMElement* element,
                               const SerializationIdSessionPtr& session,
                               const util::XTime& defaultTimeSlice) {
  const util::XmlString name = attribute(element, "md:name");
  SDFModelPtr diagram;
  const util::XmlString diagramId = attribute(element, "md:sdfModel");
  if (!diagramId.isEmpty()) {
    // Finds a diagram only if it was registered in the session before the chart is read. One that
    // can't be found is logged and leaves the step without diagram; loading goes on.
    if (sdf::Model* found = session->getSDFModel(diagramId)) {
      diagram = found->getPtr();
    } else {
      tessil::Log::singleton() << tessil::Log::Error
                               << TYK_MESSAGE("morlin::sfc::XMLReader",
                                              "Unable to resolve SDF model \"%1\" of step \"%2\"!")
                                      .arg(diagramId.toStdString())
                                      .arg(name.toStdString())
                               << '\n';
    }
  }
  DOMElement* const timeslice =
      util::DOMUtil::getUniqueChildElementByName(element, "md:timeslice", false, false);
  // A slice that is out of range throws here, before the step exists, so this step leaves nothing
  // to take back.
  const util::XTime slice = timeslice ? readTimeSlice(timeslice, name) : defaultTimeSlice;
  SFCSimplePtr step(new SFCSimple(model, name, diagram, slice));
  // Called once the shared pointer owns the step, as from here on its diagram and the chart may
  // notify it.
  step->init();
  return step;
}

// The text goes through init() like that of a new transition, so the reader's transition hears the
// project too. A missing md:guard gives an empty text.
SFCTransitionPtr SFCTransition::create(const ModelPtr& model, DOMElement* element,
                                       const SerializationIdSessionPtr&) {
  SFCTransitionPtr transition(new SFCTransition(model));
  transition->init(attribute(element, "md:guard"));
  return transition;
}

SFCJumpPtr SFCJump::create(const ModelPtr& model, DOMElement* element, const SerializationIdSessionPtr&) {
  SFCJumpPtr jump(new SFCJump(model));
  // Kept as text for now, because the step it names may not have been read yet.
  jump->_destinationId = attribute(element, "md:dest");
  return jump;
}

// Second half of reading a jump, run when all items are registered. Without an id it does nothing;
// an id that leads to no step is logged and the jump is left without a new destination, so a bad
// reference does not stop the loading.
void SFCJump::resolveJumpDestination(const SerializationIdSessionPtr& session) {
  if (_destinationId.isEmpty()) {
    return;
  }
  // A jump leads to a step; an id of any other item resolves to nothing.
  SFCSimple* const step = dynamic_cast<SFCSimple*>(session->getSFCItem(_destinationId));
  if (!step) {
    tessil::Log::singleton() << tessil::Log::Error
                             << TYK_MESSAGE("morlin::sfc::XMLReader",
                                            "Unable to resolve jump destination \"%1\"!")
                                    .arg(_destinationId.toStdString())
                             << '\n';
    return;
  }
  // The session gives a plain pointer; getPtr() turns it into the shared one the jump takes.
  setJumpDestination(step->getPtr());
}

// Starts without branches whatever the element holds: parseSFCSequences() reads the element's
// sequences later and appends them.
SFCAlternativePtr SFCAlternative::create(const ModelPtr& model, DOMElement*,
                                         const SerializationIdSessionPtr&) {
  return create(model);
}

// Filled by parseSFCSequences() in the same way as an alternative.
SFCParallelPtr SFCParallel::create(const ModelPtr& model, DOMElement*, const SerializationIdSessionPtr&) {
  return create(model);
}

} // namespace sfc
} // namespace morlin
