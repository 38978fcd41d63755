/*
 * Takes runs of items out of the chart and links them back in, for the undo commands built on it.
 * Removal yields the items in order, and insertion chains such a list behind an item that is
 * already placed. Branchings need recursion: their branches are taken out first, the empty
 * branching is linked, and the branches are then hung in again one by one.
 */
#include "canvo/sfc/model/actions/Action.h"

#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCComplex.h"

namespace canvo {
namespace sfc {
namespace model {
namespace actions {

Action::Action(Model* model, CommandId id, bool merge) : project::actions::Action(id, merge), _model(model) {}

Action::~Action() = default;

QList<morlin::sfc::SFCItemPtr> Action::removeSequence(const morlin::sfc::SFCItemPtr& start) {
  QList<morlin::sfc::SFCItemPtr> result;
  // The flag tells the editor model that the removals up to the reset below belong to one
  // sequence, so both calls must stay paired around the loop.
  _model->setRemoveSequence(true);
  for (morlin::sfc::SFCItemPtr item = start; item;) {
    result.append(item);
    // The successor is read before the removal, since a removed item can no longer be relied on to
    // lead to the rest of its sequence.
    const morlin::sfc::SFCItemPtr next = item->getNext();
    _model->getModel()->removeItem(item);
    item = next;
  }
  _model->setRemoveSequence(false);
  return result;
}

void Action::removeSequence(const QList<morlin::sfc::SFCItemPtr>& items) {
  _model->setRemoveSequence(true);
  for (const morlin::sfc::SFCItemPtr& item : items) {
    _model->getModel()->removeItem(item);
  }
  _model->setRemoveSequence(false);
}

void Action::insertSequence(const morlin::sfc::SFCItemPtr& first,
                            const QList<morlin::sfc::SFCItemPtr>& items) {
  morlin::sfc::SFCItemPtr prev = first;
  for (const morlin::sfc::SFCItemPtr& item : items) {
    // Lists from removeSequence start with the item already linked as `first`; linking it behind
    // itself would break the chain.
    if (item == prev) {
      continue;
    }
    if (boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(item)) {
      insertComplexRecursive(item, prev);
    } else {
      prev->insertAfter(item);
    }
    prev = item;
  }
}

void Action::linkItem(const morlin::sfc::SFCItemPtr& item, const std::function<void()>& link) {
  const auto complex = boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(item);
  if (!complex || complex->getNumBranches() == 0) {
    link();
    return;
  }
  QList<QList<morlin::sfc::SFCItemPtr>> branches;
  // Index 0 is right on every pass: taking out a whole branch drops it from the branching, and the
  // next one moves up.
  while (complex->getNumBranches() > 0) {
    branches.append(removeSequence(complex->getStartItem(0)));
  }
  link();
  for (const auto& branch : branches) {
    if (branch.isEmpty()) {
      continue;
    }
    // The front item may itself be a branching, so it is emptied and refilled the same way;
    // insertSequence then adds what follows it.
    linkItem(branch.front(), [&] { complex->appendBranch(branch.front()); });
    insertSequence(branch.front(), branch);
  }
}

void Action::insertComplexRecursive(const morlin::sfc::SFCItemPtr& branching,
                                    const morlin::sfc::SFCItemPtr& after) {
  const auto complex = boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(branching);
  if (!complex || !after) {
    return;
  }
  QList<QList<morlin::sfc::SFCItemPtr>> branches;
  while (complex->getNumBranches() > 0) {
    branches.append(removeSequence(complex->getStartItem(0)));
  }
  bool inserted = false;
  for (const auto& branch : branches) {
    if (branch.isEmpty()) {
      continue;
    }
    // The branching is linked right before its first non-empty branch is hung in, and just once.
    if (!inserted) {
      after->insertAfter(branching);
      inserted = true;
    }
    complex->appendBranch(branch.front());
    insertSequence(branch.front(), branch);
  }
}

} // namespace actions
} // namespace model
} // namespace sfc
} // namespace canvo
