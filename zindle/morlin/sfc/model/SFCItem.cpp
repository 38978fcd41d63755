/*
 * Links chart items into sequences and answers questions about their position. Insertions set the
 * parent and the links first and then announce the item, so observers meet a finished chain. Every
 * link store picks its lock by climbing the parents to the nearest parallel or, failing that, the
 * chart. The position queries climb parents to find enclosing branchings and follow previous links
 * to find what comes before, which works because the first item of a branch points back to its
 * branching.
 */
#include "morlin/sfc/model/SFCItem.h"

#include <set>

#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCComplex.h"
#include "morlin/sfc/model/SFCParallel.h"
#include "morlin/sfc/model/SFCSimple.h"

using tyk::core::variant::Variant;

namespace morlin {
namespace sfc {

namespace {

/// True when `item` is `start` or is met walking from `start` along `step`; an empty item counts
/// as met once the walk runs out. A broken chain that loops ends the walk.
template <typename Step> bool walkReaches(const SFCItem* start, const SFCItem* item, Step step) {
  std::set<const SFCItem*> seen;
  for (const SFCItem* current = start; current; current = step(current)) {
    if (current == item) {
      return true;
    }
    // The comparison above comes first, so each item of a loop is compared once: A, B, A ends at
    // the second A. The answer is then false even for an empty item, as the walk never ran out.
    if (!seen.insert(current).second) {
      return false;
    }
  }
  return item == nullptr;
}

const SFCItem* parentOf(const SFCItem* item) { return item->getParent(); }
const SFCItem* prevOf(const SFCItem* item) { return item->getPrev().get(); }

} // namespace

SFCItem::SFCItem(const ModelPtr& model) : _model(model.get()), _parent(nullptr) {}

SFCItem::~SFCItem() = default;

std::string SFCItem::getIdentifier(morlin::gen::session::SerializationIdSession& session) {
  return session.addSFCItem(this);
}

void SFCItem::setNext(const SFCItemPtr& next) {
  model::Program::ScopedLock lock;
  getSFCParentProgram()->getExclusiveLock(lock);
  _next = next;
}

void SFCItem::setPrev(const SFCItemPtr& prev) {
  model::Program::ScopedLock lock;
  getSFCParentProgram()->getExclusiveLock(lock);
  _prev = prev;
}

void SFCItem::setParent(SFCItem* parent) {
  model::Program::ScopedLock lock;
  // The lock is chosen while the old parent is still set, so it belongs to the place the item is
  // leaving.
  getSFCParentProgram()->getExclusiveLock(lock);
  _parent = parent;
}

void SFCItem::insertAfter(const SFCItemPtr& item) {
  if (!item) {
    return;
  }
  model::Program::ScopedLock lock;
  getSFCParentProgram()->getExclusiveLock(lock);
  item->setParent(_parent);
  const SFCItemPtr oldNext = _next;
  setNext(item);
  item->setPrev(getPtr());
  if (oldNext) {
    // In the middle of a sequence the item's own next link is replaced, so only the item itself
    // goes in and not a chain behind it.
    item->setNext(oldNext);
    oldNext->setPrev(item);
  }
  announceInsertion(item, observer::ITEM_INSERTED_AFTER);
}

void SFCItem::insertBefore(const SFCItemPtr& item) {
  if (!item) {
    return;
  }
  model::Program::ScopedLock lock;
  getSFCParentProgram()->getExclusiveLock(lock);
  item->setParent(_parent);
  const SFCItemPtr oldPrev = getPrev();
  SFCComplex* branching = dynamic_cast<SFCComplex*>(oldPrev.get());
  // A branch's first item and the item behind the whole branching both have the branching as
  // previous item. Only the first one also has it as parent, and only then must the branch list
  // change; otherwise the branching's next link does.
  const int branchIndex = branching && _parent == oldPrev.get() ? branching->getBranchIndex(getPtr()) : -1;
  setPrev(item);
  item->setNext(getPtr());
  if (oldPrev) {
    if (branchIndex >= 0) {
      branching->insertBranchStartItem(item, branchIndex);
    } else {
      oldPrev->setNext(item);
    }
    item->setPrev(oldPrev);
  }
  announceInsertion(item, observer::ITEM_INSERTED_BEFORE);
}

void SFCItem::announceInsertion(const SFCItemPtr& item, observer::DataRole role) {
  _model->addSFCSimpleToProject(item);
  notify(role, item.get(), Variant());
  _model->itemInserted(item);
}

model::Program* SFCItem::getSFCParentProgram() const {
  // The climb starts at the item itself, so a parallel is its own lock node. A step in an
  // alternative inside a parallel passes the alternative and gets the parallel.
  for (const SFCItem* current = this; current; current = current->_parent) {
    if (const SFCParallel* parallel = dynamic_cast<const SFCParallel*>(current)) {
      return const_cast<SFCParallel*>(parallel);
    }
  }
  return _model;
}

SFCItemPtrConst SFCItem::getSFCParentParallel(int* index) const {
  if (index) {
    *index = -1;
  }
  if (!getPrev() && !_next) {
    return SFCItemPtrConst();
  }
  const SFCItem* current = this;
  // Climbs out of nested alternatives until the parent is a parallel, so that the walk below runs
  // along the parallel's own branch.
  while (current->_parent && !dynamic_cast<const SFCParallel*>(current->_parent)) {
    current = current->_parent;
  }
  const SFCItem* parallel = current->_parent;
  if (!parallel) {
    return SFCItemPtrConst();
  }
  // Only an item linked into the parallel's branch has it as its parent parallel.
  SFCItemPtrConst branchStart;
  for (SFCItemPtrConst walk = current->getPtr(); walk;) {
    const SFCItemPtrConst prev = walk->getPrev();
    // Comparing with this very parallel lets the walk pass another one standing earlier in the
    // branch. With branches starting at A and C, and D behind C, the walk from D goes to C, whose
    // previous item is the parallel, and the index is 1.
    if (prev.get() == parallel) {
      branchStart = walk;
      break;
    }
    walk = prev;
    if (walk.get() == current) {
      break;
    }
  }
  if (!branchStart) {
    return SFCItemPtrConst();
  }
  if (index) {
    *index = static_cast<const SFCComplex*>(parallel)->getBranchIndex(branchStart);
  }
  return parallel->getPtr();
}

SFCItemPtr SFCItem::getRootStep() const {
  const SFCItemPtrConst parallel = getSFCParentParallel();
  if (!parallel) {
    return _model->getRootItem();
  }
  SFCItemPtr step;
  for (SFCItemPtr walk = const_cast<SFCItem*>(this)->getPtr(); walk && walk != parallel;
       walk = walk->getPrev()) {
    if (boost::dynamic_pointer_cast<SFCSimple>(walk)) {
      // Later finds replace earlier ones, so the step nearest the branch start wins: from a jump
      // behind steps A and B, the walk meets B, then A, and returns A.
      step = walk;
    }
  }
  return step;
}

bool SFCItem::hasAncestor(const SFCItemPtrConst& item) const {
  return walkReaches(this, item.get(), parentOf);
}

bool SFCItem::hasDescendant(const SFCItemPtrConst& item) const {
  // Asks the ancestor question from the other side. The check for an empty item is needed because
  // walkReaches could not start from it.
  return item && walkReaches(item.get(), this, parentOf);
}

bool SFCItem::hasPredecessor(const SFCItemPtrConst& item) const {
  return walkReaches(this, item.get(), prevOf);
}

bool SFCItem::hasSuccessor(const SFCItemPtrConst& item) const {
  return item && walkReaches(item.get(), this, prevOf);
}

} // namespace sfc
} // namespace morlin
