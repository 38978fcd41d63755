/*
 * Keeps the list of branch starts and carries out edits on it. The startItems methods change the
 * list, and the inserting ones also the item's parent; insertBranch, appendBranch and removeBranch
 * build on them, set the item's links and notify observers while holding the program's exclusive
 * lock. The two StartItem edits at the end exchange the first item of an existing branch instead,
 * and the exchange itself raises no notification.
 */
#include "morlin/sfc/model/SFCComplex.h"

#include "morlin/model/Program.h"
#include "morlin/sfc/model/Model.h"

using tyk::core::variant::Variant;

namespace morlin {
namespace sfc {

SFCComplex::SFCComplex(const ModelPtr& model) : SFCItem(model) {}

SFCComplex::~SFCComplex() = default;

unsigned SFCComplex::getNumBranches() const { return static_cast<unsigned>(_startItems.size()); }

SFCItemPtr SFCComplex::getStartItem(unsigned index) const {
  return index < _startItems.size() ? _startItems[index] : SFCItemPtr();
}

int SFCComplex::getBranchIndex(const SFCItemPtrConst& item) const {
  for (std::size_t i = 0; i < _startItems.size(); ++i) {
    if (_startItems[i] == item) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void SFCComplex::startItemsInsert(const SFCItemPtr& item, unsigned index) {
  if (!item) {
    return;
  }
  model::Program::ScopedLock lock;
  getSFCParentProgram()->getExclusiveLock(lock);
  // An index equal to the count is still a valid insert position: with two branches, 2 inserts at
  // the end and 5 goes to push_back, with the same result.
  if (index <= _startItems.size()) {
    _startItems.insert(_startItems.begin() + index, item);
  } else {
    _startItems.push_back(item);
  }
  item->setParent(this);
}

void SFCComplex::startItemsAppend(const SFCItemPtr& item) {
  if (!item) {
    return;
  }
  _startItems.push_back(item);
  item->setParent(this);
}

void SFCComplex::startItemsRemove(unsigned index) {
  if (index < _startItems.size()) {
    _startItems.erase(_startItems.begin() + index);
  }
}

void SFCComplex::insertBranch(const SFCItemPtr& startItem, int index) {
  if (!startItem) {
    return;
  }
  model::Program::ScopedLock lock;
  getSFCParentProgram()->getExclusiveLock(lock);
  // A negative index appends, as any index beyond the count does.
  startItemsInsert(startItem,
                   index < 0 ? static_cast<unsigned>(_startItems.size()) : static_cast<unsigned>(index));
  startItem->setPrev(getPtr());
  // A new branch consists of this one item; a chain that hung behind it is cut off here.
  startItem->setNext(SFCItemPtr());
  getModel()->addSFCSimpleToProject(startItem);
  startItem->setParent(this);
  notify(observer::BRANCH_ADDED, startItem.get(), Variant(index));
}

void SFCComplex::appendBranch(const SFCItemPtr& startItem) {
  if (!startItem) {
    return;
  }
  model::Program::ScopedLock lock;
  getSFCParentProgram()->getExclusiveLock(lock);
  startItemsAppend(startItem);
  startItem->setPrev(getPtr());
  startItem->setNext(SFCItemPtr());
  startItem->setParent(this);
  getModel()->addSFCSimpleToProject(startItem);
  notify(observer::BRANCH_ADDED, startItem.get(), Variant(-1));
}

void SFCComplex::removeBranch(const SFCItemPtr& startItem) {
  const int index = startItem ? getBranchIndex(startItem) : -1;
  if (index < 0) {
    return;
  }
  model::Program::ScopedLock lock;
  getSFCParentProgram()->getExclusiveLock(lock);
  startItemsRemove(static_cast<unsigned>(index));
  startItem->setPrev(SFCItemPtr());
  startItem->setNext(SFCItemPtr());
  startItem->setParent(nullptr);
  notify(observer::BRANCH_REMOVED, startItem.get(), Variant());
}

void SFCComplex::removeBranch(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < _startItems.size()) {
    // The copy matters: a reference into the list would change its meaning during the erase. With
    // branches A and B and index 0, it would name B afterwards, and B would be unlinked instead of
    // A.
    removeBranch(SFCItemPtr(_startItems[static_cast<std::size_t>(index)]));
  }
}

void SFCComplex::removeBranchStartItem(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _startItems.size()) {
    return;
  }
  const SFCItemPtr second = _startItems[static_cast<std::size_t>(index)]->getNext();
  if (!second) {
    removeBranch(index);
    return;
  }
  model::Program::ScopedLock lock;
  getSFCParentProgram()->getExclusiveLock(lock);
  // Overwriting the entry may release the old first item, whose next link owned the second; the
  // local pointer keeps the second alive. The old first item's own links stay as they were.
  _startItems[static_cast<std::size_t>(index)] = second;
  second->setPrev(getPtr());
}

void SFCComplex::insertBranchStartItem(const SFCItemPtr& item, int index) {
  if (!item || index < 0 || static_cast<std::size_t>(index) >= _startItems.size()) {
    return;
  }
  const SFCItemPtr start = _startItems[static_cast<std::size_t>(index)];
  // The item's previous link and parent are left to the caller; SFCItem::insertBefore sets both.
  item->setNext(start);
  start->setPrev(item);
  _startItems[static_cast<std::size_t>(index)] = item;
}

} // namespace sfc
} // namespace morlin
