/*
 * Puts a new branch beside a selected run of chart items. The checks and the constructor cut the
 * selection down to its two ends and lift these into a common sequence. From there redo either
 * adds a branch to the enclosing branching or takes the range out, puts a new branching in its
 * place and hangs the range and the new branch into it. Subclasses supply the branching and the
 * new branch's first item. The first redo makes these objects and records the jumps; undo and
 * later redos reuse them, so the two must alternate on the chart state the other one left.
 */
#include "canvo/sfc/model/actions/InsertBranch.h"

#include <algorithm>
#include <set>
#include <vector>

#include <QCoreApplication>

#include "canvo/sfc/model/NewStep.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCAlternative.h"
#include "morlin/sfc/model/SFCComplex.h"
#include "morlin/sfc/model/SFCJump.h"
#include "morlin/sfc/model/SFCParallel.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"
#include "tessil/thread/XTime.h"

using morlin::sfc::SFCItem;
using morlin::sfc::SFCItemPtr;

namespace canvo {
namespace sfc {
namespace model {
namespace actions {

namespace {

/// The enclosing branchings from the outermost one down to the item itself.
std::vector<SFCItemPtr> chainOf(const SFCItemPtr& item) {
  std::vector<SFCItemPtr> chain;
  for (SFCItem* current = item.get(); current; current = current->getParent()) {
    chain.push_back(current->getPtr());
    // The cap ends the walk should the parent links ever form a loop.
    if (chain.size() > 10000) {
      break;
    }
  }
  std::reverse(chain.begin(), chain.end());
  return chain;
}

/// The first item of the item's branch: the item reached by previous links whose previous item
/// is its parent.
SFCItemPtr branchStart(SFCItemPtr item) {
  std::set<const SFCItem*> seen;
  // The first item of a branch has the branching as its previous item, which is where the walk
  // stops; at top level it stops at the item without a previous one. The set ends it on circular
  // links.
  while (item && item->getPrev() && item->getPrev().get() != item->getParent() &&
         seen.insert(item.get()).second) {
    item = item->getPrev();
  }
  return item;
}

bool contains(const std::vector<morlin::sfc::SFCSimplePtr>& steps, const SFCItemPtr& item) {
  return std::find(steps.begin(), steps.end(), item) != steps.end();
}

} // namespace

bool InsertBranch::getChildrenOfLca(SFCItemPtr& x, SFCItemPtr& y) {
  if (!x || !y) {
    return false;
  }
  if (x == y) {
    return true;
  }
  const std::vector<SFCItemPtr> cx = chainOf(x);
  const std::vector<SFCItemPtr> cy = chainOf(y);
  std::size_t common = 0;
  // Skips the branchings both items share. With the chains P, a and P, Q, b the shared part is P,
  // so x becomes a and y becomes Q, the branching around b. For a top-level step s against P, b
  // nothing is shared, and the result is s and P.
  while (common < cx.size() && common < cy.size() && cx[common] == cy[common]) {
    ++common;
  }
  if (common >= cx.size() || common >= cy.size()) {
    // One encloses the other: nothing follows the common beginning of its chain.
    return false;
  }
  x = cx[common];
  y = cy[common];
  return true;
}

bool InsertBranch::above(const SFCItemPtr& a, const SFCItemPtr& b) {
  SFCItemPtr x = a;
  SFCItemPtr y = b;
  if (!getChildrenOfLca(x, y)) {
    return false;
  }
  // Equal items count as in order, which lets a selection of a single item pass. Items lifted into
  // sibling branches have no order, so the answer is false in both directions.
  return x == y || y->hasPredecessor(x);
}

QList<ModelIndex> InsertBranch::trimSelection(Model* model, const QList<ModelIndex>& selection) {
  if (selection.size() <= 2) {
    return selection;
  }
  const auto element = [model](const ModelIndex& index) {
    const ModelItemPtr item = model->item(index);
    return item ? item->getSFCItem() : SFCItemPtr();
  };
  // The first entry is compared with the others until one is found that lies above or below it;
  // this pair is the first guess for the two ends.
  ModelIndex top = selection.front();
  ModelIndex bottom = ModelIndex::null;
  int partner = -1;
  for (int i = 1; i < selection.size(); ++i) {
    const SFCItemPtr c = element(selection[i]);
    if (above(element(top), c)) {
      bottom = selection[i];
      partner = i;
      break;
    }
    if (above(c, element(top))) {
      bottom = top;
      top = selection[i];
      partner = i;
      break;
    }
  }
  // Without an ordered pair the selection goes back whole. It has more than two entries, so
  // isActionAllowed refuses it.
  if (partner < 0) {
    return selection;
  }
  // The remaining entries can only widen the pair. For the selection S3, S1, S2, S4 in a chart
  // running from S1 to S4, the first pair is S1 and S3, S2 changes nothing, and S4 becomes the new
  // bottom.
  for (int i = partner + 1; i < selection.size(); ++i) {
    const SFCItemPtr c = element(selection[i]);
    if (above(c, element(top))) {
      top = selection[i];
    } else if (above(element(bottom), c)) {
      bottom = selection[i];
    }
  }
  return QList<ModelIndex>{top, bottom};
}

bool InsertBranch::isActionAllowed(Model* model, const QList<ModelIndex>& selection, int itemType, int) {
  if (!model || !model->project() || model->project()->getMode() == project::Project::DebugMode) {
    return false;
  }
  // One selected item gives the same item as front and back, so the range is that item alone.
  const QList<ModelIndex> trimmed = trimSelection(model, selection);
  if (trimmed.isEmpty() || trimmed.size() > 2) {
    return false;
  }
  const ModelItemPtr first = model->editableItem(trimmed.front());
  const ModelItemPtr last = model->editableItem(trimmed.back());
  if (!first || !last || first->type() != itemType || last->type() != itemType) {
    return false;
  }
  SFCItemPtr x = first->getSFCItem();
  SFCItemPtr y = last->getSFCItem();
  if (!getChildrenOfLca(x, y) || !above(x, y)) {
    return false;
  }
  // Lifting may have replaced a selected item by the branching around it. The type is therefore
  // tested again, so that the range really begins and ends with an item of the wanted type.
  const ModelItemPtr liftedFirst = model->getControllerItem(x);
  const ModelItemPtr liftedLast = model->getControllerItem(y);
  if (!liftedFirst || !liftedLast || liftedFirst->type() != itemType || liftedLast->type() != itemType) {
    return false;
  }
  // Two items without a parent share the top-level sequence, so there is no branch to compare.
  if (!x->getParent() && !y->getParent()) {
    return true;
  }
  const auto* parent = dynamic_cast<const morlin::sfc::SFCComplex*>(x->getParent());
  if (!parent || x->getParent() != y->getParent()) {
    return false;
  }
  // A branch is looked up by its first item, hence the walk to the start. Both ends must give the
  // same index, as a range cannot reach from one branch into another; a negative index means that
  // no branch was found.
  const int bx = parent->getBranchIndex(branchStart(x));
  return bx >= 0 && bx == parent->getBranchIndex(branchStart(y));
}

void InsertBranch::updateJumpDestinationIfInvalid(const SFCItemPtr& item) {
  const auto jump = boost::dynamic_pointer_cast<morlin::sfc::SFCJump>(item);
  if (!jump) {
    return;
  }
  // The parallel and the branch index within it are compared together. A jump in branch 0 aimed at
  // a step in branch 1 of the same parallel has equal parents but the indexes 0 and 1, so it is
  // redirected. Without a destination the second pair stays null and -1, which matches a jump
  // outside any parallel.
  int i1 = -1;
  const auto p1 = jump->getSFCParentParallel(&i1);
  int i2 = -1;
  morlin::sfc::SFCItemPtrConst p2;
  if (const SFCItemPtr destination = jump->getJumpDestination()) {
    p2 = destination->getSFCParentParallel(&i2);
  }
  if (p1 != p2 || i1 != i2) {
    jump->setJumpDestination(jump->getRootStep());
  }
}

InsertBranch::InsertBranch(Model* model, CommandId id, const QList<ModelIndex>& selection, int side)
    : Action(model, id, false), _side(side) {
  const QList<ModelIndex> trimmed = trimSelection(model, selection);
  if (!trimmed.isEmpty()) {
    const ModelItemPtr first = model->item(trimmed.front());
    const ModelItemPtr last = model->item(trimmed.back());
    _insertFirst = first ? first->getSFCItem() : SFCItemPtr();
    _insertLast = last ? last->getSFCItem() : SFCItemPtr();
    // Both ends have to lie in one sequence here, because redo collects the range by walking back
    // from the last item to the first.
    getChildrenOfLca(_insertFirst, _insertLast);
  }
  const QString where =
      side == Left ? QCoreApplication::translate("canvo::sfc::model::actions::InsertBranch", "left")
                   : QCoreApplication::translate("canvo::sfc::model::actions::InsertBranch", "right");
  setText(QCoreApplication::translate("canvo::sfc::model::actions::InsertBranch", "Insert branch (%1).")
              .arg(where));
}

void InsertBranch::getJumps() {
  for (const ModelItemPtr& item : _model->items()) {
    if (item->type() != ModelItem::Jump) {
      continue;
    }
    if (const auto jump = boost::dynamic_pointer_cast<morlin::sfc::SFCJump>(item->getSFCItem())) {
      // A jump without a destination is recorded too, with a null entry that restoreJumps does not
      // write back.
      _jumps[jump] = jump->getJumpDestination();
    }
  }
}

void InsertBranch::restoreJumps(bool undoing) {
  std::vector<morlin::sfc::SFCSimplePtr> steps;
  // Collects the steps now reachable from the root, against which redo tests the recorded
  // destinations.
  morlin::sfc::Model::getSFCSimplesRec(_model->getModel()->getRootItem(), steps, true);
  for (const auto& entry : _jumps) {
    const auto jump = boost::dynamic_pointer_cast<morlin::sfc::SFCJump>(entry.first);
    const bool back =
        entry.second && (undoing ? _model->isInChart(entry.second) : contains(steps, entry.second));
    if (jump && back && jump->getJumpDestination() != entry.second) {
      jump->setJumpDestination(entry.second);
    }
    // Runs after the recorded destination is back, so that the test sees the real target. Undo
    // skips it, as it brings back the destinations from before the change.
    if (checksJumps() && !undoing) {
      updateJumpDestinationIfInvalid(entry.first);
    }
  }
}

void InsertBranch::redo() {
  if (!_insertFirst || !_insertLast) {
    return;
  }
  const SFCItemPtr p = _insertFirst->getPrev();
  auto* parent = dynamic_cast<morlin::sfc::SFCComplex*>(_insertFirst->getParent());
  // The previous item being the parent means that the range opens a branch, and no next item means
  // that it also ends it.
  if (parent && p.get() == parent && !_insertLast->getNext()) {
    // The range is a whole branch: a branch is added beside it.
    if (!_branchItem) {
      const int i = parent->getBranchIndex(_insertFirst);
      _branchItem = createStartItem();
      // For a range in branch 1, Left inserts at 1 and pushes the range to 2, while Right inserts
      // at 2. The index is read back afterwards, so that a later redo uses the same place.
      parent->insertBranch(_branchItem, _side == Left ? i : i + 1);
      _branchIndex = parent->getBranchIndex(_branchItem);
    } else {
      parent->insertBranch(_branchItem, _branchIndex);
    }
    _model->layoutChanged();
    return;
  }
  // Must happen before the range leaves the chart, as jumps can lose destinations that are taken
  // out. The record is kept for undo and later redos.
  if (_jumps.empty()) {
    getJumps();
  }
  // Both neighbours and the start flag are read before the removal, which cuts the range's links
  // to them.
  const SFCItemPtr n = _insertLast->getNext();
  const bool atStart = p && parent && p.get() == parent;
  QList<SFCItemPtr> range;
  std::set<const SFCItem*> seen;
  // Walking backwards and prepending gives the range in chart order, first item in front, as
  // insertSequence needs it.
  for (SFCItemPtr item = _insertLast; item && seen.insert(item.get()).second; item = item->getPrev()) {
    range.prepend(item);
    if (item == _insertFirst) {
      break;
    }
  }
  removeSequence(range);
  SFCItemPtr b;
  if (!_branchItem) {
    b = createBranchItem();
  } else {
    // After an undo the new branch still hangs in its removed branching, so that branching is
    // found through the branch's parent.
    b = _branchItem->getParent() ? _branchItem->getParent()->getPtr() : SFCItemPtr();
  }
  const auto complex = boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(b);
  if (!complex) {
    return;
  }
  // At the start of a branch the previous item is the enclosing branching, and inserting after it
  // would put the new one behind that branching instead of inside. A next item exists in this
  // case, since a range without one was handled above as a whole branch.
  if (atStart && n) {
    n->insertBefore(b);
  } else if (p) {
    p->insertAfter(b);
  }
  if (!_branchItem) {
    complex->appendBranch(_insertFirst);
    insertSequence(_insertFirst, range);
    _branchItem = createStartItem();
    // The range is the single branch at this point, at index 0. Left puts the new branch at 0 and
    // moves the range to 1; Right puts it at 1.
    complex->insertBranch(_branchItem, _side == Left ? 0 : 1);
  } else {
    // Here the new branch is the one already inside, so the range takes the opposite index: 1 for
    // Left, 0 for Right. This gives the same layout as the first redo.
    complex->insertBranch(_insertFirst, _side == Left ? 1 : 0);
    insertSequence(_insertFirst, range);
  }
  restoreJumps(false);
  _model->layoutChanged();
}

void InsertBranch::undo() {
  if (!_branchItem || !_branchItem->getParent()) {
    return;
  }
  const SFCItemPtr b = _branchItem->getParent()->getPtr();
  const auto complex = boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(b);
  if (!complex) {
    return;
  }
  const unsigned k = complex->getNumBranches();
  const SFCItemPtr p = b->getPrev();
  const SFCItemPtr n = b->getNext();
  // Up to two branches are taken as a branching made by wrapping the range, which is dissolved
  // again. With more, the branching stays and just the new branch goes.
  if (k <= 2) {
    // The range comes out before its branching is removed. The new branch stays inside, which is
    // what the next redo relies on to find the branching.
    const QList<SFCItemPtr> seq = removeSequence(_insertFirst);
    const bool atStart = p && p.get() == b->getParent();
    _model->getModel()->removeItem(b);
    // The same choice as in redo: at the start of a branch the range is anchored on the next item,
    // because the previous one is the enclosing branching.
    if (atStart && n) {
      n->insertBefore(_insertFirst);
    } else if (p) {
      p->insertAfter(_insertFirst);
    }
    insertSequence(_insertFirst, seq);
  } else {
    complex->removeBranch(_branchItem);
  }
  restoreJumps(true);
  _model->layoutChanged();
}

bool InsertAlternativeBranch::isActionAllowed(Model* model, const QList<ModelIndex>& selection) {
  return InsertBranch::isActionAllowed(model, selection, ModelItem::Transition,
                                       ModelItem::AlternativeBranchOpen);
}

InsertAlternativeBranch::InsertAlternativeBranch(Model* model, const QList<ModelIndex>& selection, int side)
    : InsertBranch(model, SfcInsertAlternativeBranchId, selection, side) {}

// A branch of an alternative begins with a transition, whose condition decides whether the branch
// is taken.
SFCItemPtr InsertAlternativeBranch::createStartItem() {
  return morlin::sfc::SFCTransition::create(_model->getModel());
}

SFCItemPtr InsertAlternativeBranch::createBranchItem() {
  return morlin::sfc::SFCAlternative::create(_model->getModel());
}

bool InsertParallelBranch::isActionAllowed(Model* model, const QList<ModelIndex>& selection) {
  if (!InsertBranch::isActionAllowed(model, selection, ModelItem::Step, ModelItem::ParallelBranchOpen)) {
    return false;
  }
  const ModelItemPtr firstItem = model->editableItem(selection.front());
  const ModelItemPtr lastItem = model->editableItem(selection.back());
  if (!firstItem || !lastItem) {
    return false;
  }
  SFCItemPtr first = firstItem->getSFCItem();
  SFCItemPtr last = lastItem->getSFCItem();
  if (!getChildrenOfLca(first, last)) {
    return false;
  }
  // The further tests concern jumps that must stay within their own parallel branch; outside a
  // parallel there is no such limit.
  if (!first->getSFCParentParallel()) {
    return true;
  }
  bool jumpFollows = false;
  std::set<const SFCItem*> seen;
  for (SFCItemPtr item = last; item && seen.insert(item.get()).second; item = item->getNext()) {
    if (boost::dynamic_pointer_cast<morlin::sfc::SFCJump>(item)) {
      jumpFollows = true;
    }
  }
  if (!jumpFollows) {
    return true;
  }
  // The counts below look outwards from both ends, so the upper end has to be `first`.
  if (!last->hasPredecessor(first)) {
    std::swap(first, last);
  }
  // Counts the steps of this sequence that stay outside the range. Wrapped steps end up in another
  // parallel branch than the jump and are no longer valid destinations for it. In a branch S1, T1,
  // S2, T2, jump, wrapping S1 alone leaves S2 and is allowed; wrapping S1 to S2 leaves none and is
  // refused.
  int count = 0;
  seen.clear();
  for (SFCItemPtr item = first->getPrev();
       item && item.get() != first->getParent() && seen.insert(item.get()).second; item = item->getPrev()) {
    count += boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(item) ? 1 : 0;
  }
  for (SFCItemPtr item = last->getNext(); item && seen.insert(item.get()).second; item = item->getNext()) {
    count += boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(item) ? 1 : 0;
  }
  return count > 0;
}

InsertParallelBranch::InsertParallelBranch(Model* model, const QList<ModelIndex>& selection, int side, double)
    : InsertBranch(model, SfcInsertParallelBranchId, selection, side) {}

// A parallel branch begins with a step, made with the default name and time slice.
SFCItemPtr InsertParallelBranch::createStartItem() { return createStep(_model->getModel()); }

SFCItemPtr InsertParallelBranch::createBranchItem() {
  return morlin::sfc::SFCParallel::create(_model->getModel());
}

} // namespace actions
} // namespace model
} // namespace sfc
} // namespace canvo
