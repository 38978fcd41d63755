/*
 * Takes a chart item, or the whole branch around it, out of the chart as an undoable action. A
 * static planner turns the selected index into a Plan: the items that go, the neighbour they are
 * put back against and, where a branching is affected, the branch concerned. The permission check
 * and the listing of lost steps run the same planner, so both can be asked without building an
 * action. The constructor stores the plan and the destinations of the jumps in the model. Undo
 * relies on state that redo leaves behind, namely the branch count of the branching and the
 * recorded inner branches, so redo has to run first.
 */
#include "canvo/sfc/model/actions/RemoveItem.h"

#include <set>
#include <vector>

#include <QCoreApplication>

#include "canvo/sfc/model/actions/InsertJump.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCAlternative.h"
#include "morlin/sfc/model/SFCComplex.h"
#include "morlin/sfc/model/SFCJump.h"
#include "morlin/sfc/model/SFCParallel.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"

using morlin::sfc::SFCItem;
using morlin::sfc::SFCItemPtr;

namespace canvo {
namespace sfc {
namespace model {
namespace actions {

namespace {

// Compares the exact dynamic type, so a class derived from T does not match. Null gives false.
template <typename T> bool is(const SFCItemPtr& item) { return item && typeid(*item) == typeid(T); }
// Unlike is(), this cast accepts derived classes, so it covers alternatives and parallels alike.
// Null gives false.
bool isComplex(const SFCItemPtr& item) {
  return bool(boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(item));
}
// The raw pointer is borrowed from the item and is null when the item is null or no branching.
morlin::sfc::SFCComplex* complexOf(const SFCItemPtr& item) {
  return dynamic_cast<morlin::sfc::SFCComplex*>(item.get());
}
/// The item starts a branch of its parent.
bool startsBranch(const SFCItemPtr& item) {
  // The first item of a branch has its branching both as parent and as predecessor, while later
  // items have a sibling before them.
  return item && item->getParent() && item->getPrev().get() == item->getParent();
}
// Follows the next links from the start on. Branchings appear as single items without the contents
// of their branches, the set ends the walk if the links form a circle, and a null start gives an
// empty list.
QList<SFCItemPtr> sequenceFrom(const SFCItemPtr& start) {
  QList<SFCItemPtr> items;
  std::set<const SFCItem*> seen;
  for (SFCItemPtr item = start; item && seen.insert(item.get()).second; item = item->getNext()) {
    items.append(item);
  }
  return items;
}
/// The steps of the items, the branches of branchings included.
void collectSteps(const QList<SFCItemPtr>& items, std::vector<morlin::sfc::SFCSimplePtr>& steps) {
  for (const SFCItemPtr& item : items) {
    if (item) {
      morlin::sfc::Model::getSFCSimplesRec(item, steps, false);
    }
  }
}

} // namespace

// Walks each sequence along its next links and puts the branch starts of the branchings it meets
// on a stack. The set of visited items is shared by all these walks, so the search ends even if
// the links lead back to an item already seen.
bool RemoveItem::sequenceContainsItemRecursive(const SFCItemPtr& start, const SFCItemPtr& item) {
  if (!start || !item) {
    return false;
  }
  std::vector<SFCItemPtr> pending{start};
  std::set<const SFCItem*> seen;
  while (!pending.empty()) {
    SFCItemPtr current = pending.back();
    pending.pop_back();
    for (; current && seen.insert(current.get()).second; current = current->getNext()) {
      if (current == item) {
        return true;
      }
      if (const auto* complex = complexOf(current)) {
        for (auto it = complex->getStartItemsBegin(); it != complex->getStartItemsEnd(); ++it) {
          pending.push_back(*it);
        }
      }
    }
  }
  return false;
}

// Looks at the kind of item and its neighbours, and the order of the cases matters because later
// ones rely on earlier ones having returned. On false the result may be partly filled, so callers
// must test the return value before using it.
bool RemoveItem::plan(Model* model, const ModelIndex& index, bool wholeBranch, Plan& r) {
  const ModelItemPtr item = model->item(index);
  if (!item || !item->getSFCItem()) {
    return false;
  }
  r = Plan();
  r.wholeBranch = wholeBranch;
  r.first = item->getSFCItem();
  // The branch around a branching: the branch at `index` stays (two branches) or goes (more).
  const auto branchRemoval = [&r](const SFCItemPtr& branching, const SFCItemPtr& start) {
    auto* complex = complexOf(branching);
    if (!complex) {
      return false;
    }
    const int own = complex->getBranchIndex(start);
    if (own < 0 || complex->getNumBranches() < 2) {
      return false;
    }
    r.complex = branching;
    if (complex->getNumBranches() <= 2) {
      r.prev = branching->getPrev();
      // With two branches, branchIndex and branchItems describe the survivor: removing branch 0
      // gives index 1 - 0 = 1. With more branches they describe the branch that goes. Users of the
      // plan tell the two apart by the number of branches.
      r.branchIndex = 1 - own;
      r.branchItems = sequenceFrom(complex->getStartItem(unsigned(r.branchIndex)));
      // Dissolving puts the other branch in the branching's place: before the item after it, or
      // behind the item before it, which must not be its enclosing branching.
      if (!branching->getNext() && (!r.prev || r.prev.get() == branching->getParent())) {
        return false;
      }
    } else {
      r.branchIndex = own;
      r.branchItems = sequenceFrom(start);
    }
    return !r.branchItems.isEmpty();
  };
  if (wholeBranch) {
    // Climbs from the selected item to the start of its branch. A walk that reaches the beginning
    // of the chart has found no enclosing branch, and the removal is refused.
    std::set<const SFCItem*> seen;
    while (r.first && !startsBranch(r.first) && seen.insert(r.first.get()).second) {
      r.first = r.first->getPrev();
    }
    if (!r.first || !startsBranch(r.first)) {
      return false;
    }
    const SFCItemPtr branching = r.first->getPrev();
    if (!branchRemoval(branching, r.first)) {
      return false;
    }
    if (complexOf(branching)->getNumBranches() > 2) {
      r.second.reset();
    }
    return true;
  }
  const SFCItemPtr el = r.first;
  const SFCItemPtr p = el->getPrev();
  const SFCItemPtr n = el->getNext();
  if (is<morlin::sfc::SFCSimple>(el)) {
    // A step right above an alternative goes together with the transition before it. The pair is
    // reversed because second precedes first in the chart, and the alternative serves as the place
    // to put them back.
    if (is<morlin::sfc::SFCAlternative>(n)) {
      if (!is<morlin::sfc::SFCTransition>(p) || startsBranch(el)) {
        return false;
      }
      r.second = p;
      r.reversed = true;
      r.next = n;
      return true;
    }
    if (is<morlin::sfc::SFCParallel>(p) && startsBranch(el)) {
      // The first step of a parallel branch has no sibling before it, so the pair is put back in
      // front of the item that follows. Without such an item the removal is refused.
      if (n) {
        r.second = n;
        r.next = n->getNext();
        return bool(r.next);
      }
      // The step is alone in its branch, so removing it means removing the branch.
      if (!branchRemoval(p, el)) {
        return false;
      }
      if (complexOf(p)->getNumBranches() > 2) {
        r.second.reset();
      }
      return true;
    }
    if (n) {
      // Put back behind the item before it, which must not be its own branching.
      if (!p || startsBranch(el)) {
        return false;
      }
      r.second = n;
      r.prev = p;
      return true;
    }
    // The last step of a sequence goes with the transition above it. The item before that
    // transition is where undo starts, so it must exist and must not be the enclosing branching.
    if (!is<morlin::sfc::SFCTransition>(p) || !p->getPrev() || startsBranch(p)) {
      return false;
    }
    r.second = p;
    r.reversed = true;
    r.prev = p->getPrev();
    return true;
  }
  if (is<morlin::sfc::SFCJump>(el)) {
    if (!p) {
      return false;
    }
    // In a parallel branch the jump goes together with its transition; elsewhere it goes alone.
    if (is<morlin::sfc::SFCParallel>(
            SFCItemPtr(el->getParent() ? el->getParent()->getPtr() : SFCItemPtr()))) {
      if (!is<morlin::sfc::SFCTransition>(p) || !p->getPrev() || startsBranch(p)) {
        return false;
      }
      r.first = p;
      r.second = el;
      r.prev = p->getPrev();
      return true;
    }
    if (startsBranch(el)) {
      return false;
    }
    // Naming the jump as both first and second makes redo skip the first removal and take it out
    // once, through second.
    r.second = el;
    r.prev = p;
    return true;
  }
  if (is<morlin::sfc::SFCTransition>(el)) {
    const bool inParallel = el->getParent() && is<morlin::sfc::SFCParallel>(el->getParent()->getPtr());
    // This transition leads to the jump that ends a parallel branch, so the two go together and
    // the step above stays.
    if (inParallel && is<morlin::sfc::SFCJump>(n)) {
      if (n->getNext() || !p || startsBranch(el)) {
        return false;
      }
      r.second = n;
      r.prev = p;
      return true;
    }
    // The step above starts a parallel branch, so the pair can only be put back in front of the
    // item after it.
    if (is<morlin::sfc::SFCSimple>(p) && startsBranch(p) && is<morlin::sfc::SFCParallel>(p->getPrev())) {
      if (!n) {
        return false;
      }
      r.first = p;
      r.second = el;
      r.next = n;
      return true;
    }
    if (is<morlin::sfc::SFCSimple>(p) && p->getPrev()) {
      if (startsBranch(p)) {
        return false;
      }
      r.first = p;
      r.second = el;
      r.prev = p->getPrev();
      return true;
    }
    // The first step of the chart stays, so the transition goes with the item below it. From S0 T1
    // S1 T2, removing T1 leaves S0 T2; undo puts S1 behind S0 and then T1 before S1, hence
    // reversed.
    if (is<morlin::sfc::SFCSimple>(p) && !p->getPrev()) {
      if (!n || isComplex(n)) {
        return false;
      }
      r.first = n;
      r.second = el;
      r.reversed = true;
      r.prev = p;
      return true;
    }
    if (is<morlin::sfc::SFCAlternative>(p) && startsBranch(el)) {
      // The transition opens an alternative branch and goes with the item below it. If nothing or
      // just a jump follows, the branch would be left without content, so the branch goes instead.
      if (n && !is<morlin::sfc::SFCJump>(n)) {
        r.second = n;
        r.next = n->getNext();
        return bool(r.next);
      }
      if (!branchRemoval(p, el)) {
        return false;
      }
      if (complexOf(p)->getNumBranches() > 2) {
        // The branching stays, so the jump below the transition, if there is one, must be named to
        // go too.
        r.second = n;
      }
      return true;
    }
    if (isComplex(p) && !startsBranch(el)) {
      // Below a branching, the transition goes with its follower. That may be null, in which case
      // redo removes the transition alone.
      r.second = n;
      r.prev = p;
      return true;
    }
  }
  return false;
}

// Screens the selection against the editor's view of the chart and then asks the planner, so a
// positive answer needs both. The tests on the project run in an order that keeps a null model or
// project from being used.
bool RemoveItem::isActionAllowed(Model* model, const QList<ModelIndex>& selection, bool wholeBranch) {
  if (!model || !model->project() || model->project()->getMode() == project::Project::DebugMode ||
      selection.size() != 1 || model->numReachableItems() == 3) {
    return false;
  }
  const ModelItemPtr item = model->editableItem(selection.front());
  if (!item || !item->getSFCItem()) {
    return false;
  }
  const SFCItemPtr el = item->getSFCItem();
  bool allowed = true;
  if (wholeBranch) {
    if (!el->getParent()) {
      return false;
    }
    const QList<SFCItemPtr> rest = sequenceFrom(el);
    // The sequence holds at least the selected item, so its last element exists.
    allowed = InsertJump::isActionAllowed(model, selection) || is<morlin::sfc::SFCJump>(rest.back());
  } else {
    const SFCItemPtr p = el->getPrev();
    const SFCItemPtr n = el->getNext();
    // Parent and child are here the editor items above and below, bars included, whereas
    // getParent() of the chart item gives the enclosing branching.
    ModelItem* firstParent = item->parent(0);
    const ModelItemPtr firstChild = item->child(0);
    switch (item->type()) {
    case ModelItem::Jump:
      allowed = el->getParent() != nullptr;
      break;
    case ModelItem::Step: {
      const int parentType = firstParent ? firstParent->type() : -1;
      // Such a step has a bar above it and not a transition, so the partner the planner would
      // remove with it is missing.
      if (firstChild && firstChild->type() == ModelItem::AlternativeBranchOpen &&
          (parentType == ModelItem::ParallelBranchOpen || parentType == ModelItem::AlternativeBranchClose)) {
        return false;
      }
      // Step, transition and jump make up the branch, and without this step it would hold none.
      if (parentType == ModelItem::ParallelBranchOpen && firstChild &&
          firstChild->type() == ModelItem::Transition && firstChild->child(0) &&
          firstChild->child(0)->type() == ModelItem::Jump) {
        return false;
      }
      // The step is alone in its branch, so the branch itself would go and the rule for inserting
      // a jump decides.
      if (startsBranch(el) && !n) {
        allowed = InsertJump::isActionAllowed(model, selection);
        break;
      }
      if (el->getParent() && is<morlin::sfc::SFCParallel>(el->getParent()->getPtr())) {
        // A parallel branch that ends in a jump must keep at least one other step. In S1 T1 S2 T2
        // jump, removing S2 finds S1 on the way back, so others is 1 and the removal is allowed;
        // with one step in the branch others stays 0.
        const QList<SFCItemPtr> rest = sequenceFrom(el);
        bool jumpFollows = false;
        for (const SFCItemPtr& each : rest) {
          jumpFollows = jumpFollows || is<morlin::sfc::SFCJump>(each);
        }
        if (jumpFollows) {
          int others = 0;
          std::set<const SFCItem*> seen;
          for (SFCItemPtr back = p; back && back.get() != el->getParent() && seen.insert(back.get()).second;
               back = back->getPrev()) {
            others += is<morlin::sfc::SFCSimple>(back) ? 1 : 0;
          }
          for (const SFCItemPtr& each : rest) {
            others += each != el && is<morlin::sfc::SFCSimple>(each) ? 1 : 0;
          }
          allowed = others > 0;
        }
      }
      break;
    }
    case ModelItem::Transition: {
      if (!firstParent) {
        return false;
      }
      // The initial step stays, so the transition's partner would have to be the branching below.
      if (firstParent->type() == ModelItem::InitialStep && isComplex(n)) {
        return false;
      }
      if (el->getParent()) {
        if (startsBranch(el)) {
          if (!n) {
            allowed = InsertJump::isActionAllowed(model, selection);
          } else if (isComplex(n)) {
            return false;
          }
        } else if (p && p->getPrev().get() == el->getParent()) {
          if (isComplex(n)) {
            return false;
          }
        } else if (isComplex(p) && !n) {
          // A transition that ends a branch below a nested branching has no step next to it to go
          // with.
          return false;
        }
      } else if (isComplex(p) && (isComplex(n) || is<morlin::sfc::SFCJump>(n))) {
        // Outside of branches too, a transition between a branching and another branching or a
        // jump has no step beside it.
        return false;
      }
      break;
    }
    default:
      // Bars and other kinds of items cannot be removed on their own.
      return false;
    }
  }
  Plan decided;
  return allowed && plan(model, selection.front(), wholeBranch, decided);
}

// Indexes are appended without clearing the list, and the result tells whether the list holds
// anything, so pass an empty one.
bool RemoveItem::willRemoveStepItems(Model* model, const QList<ModelIndex>& selection,
                                     QList<ModelIndex>* steps, bool wholeBranch) {
  if (!steps || !isActionAllowed(model, selection, wholeBranch)) {
    return false;
  }
  Plan decided;
  if (!plan(model, selection.front(), wholeBranch, decided)) {
    return false;
  }
  std::vector<morlin::sfc::SFCSimplePtr> removed;
  if (decided.complex && decided.branchIndex >= 0) {
    auto* complex = complexOf(decided.complex);
    if (complex->getNumBranches() <= 2) {
      // The plan names the surviving branch here, so the lost steps are in the other: survivor 1
      // means that branch 0 is collected.
      collectSteps(sequenceFrom(complex->getStartItem(unsigned(1 - decided.branchIndex))), removed);
    } else if (decided.wholeBranch) {
      collectSteps(decided.branchItems, removed);
    } else {
      collectSteps({decided.first, decided.second}, removed);
    }
  } else {
    collectSteps({decided.first}, removed);
    if (decided.second != decided.first) {
      collectSteps({decided.second}, removed);
    }
  }
  for (const auto& step : removed) {
    if (const ModelItemPtr controller = model->getControllerItem(step)) {
      // Keeps an index from being listed twice.
      if (!steps->contains(controller->index())) {
        steps->append(controller->index());
      }
    }
  }
  return !steps->isEmpty();
}

RemoveItem::RemoveItem(Model* model, const QList<ModelIndex>& selection, bool wholeBranch)
    : Action(model, SfcRemoveItemId, false) {
  setText(QCoreApplication::translate("canvo::sfc::model::actions::RemoveItem", "Remove item."));
  // Destinations are recorded before the chart changes, so that both directions can set them again
  // after items have been taken out or put back.
  for (const ModelItemPtr& item : model->items()) {
    if (item->type() == ModelItem::Jump) {
      if (const auto jump = boost::dynamic_pointer_cast<morlin::sfc::SFCJump>(item->getSFCItem())) {
        _jumps[jump] = jump->getJumpDestination();
      }
    }
  }
  if (selection.size() != 1 || !plan(model, selection.front(), wholeBranch, _plan)) {
    // An empty plan has no first item, which makes redo and undo return at once.
    _plan = Plan();
  }
}

void RemoveItem::restoreJumps(bool all) {
  std::vector<morlin::sfc::SFCSimplePtr> steps;
  if (!all) {
    // The steps now in the chart are needed just for the partial mode, which skips destinations
    // that have left it.
    morlin::sfc::Model::getSFCSimplesRec(_model->getModel()->getRootItem(), steps, true);
  }
  for (const auto& entry : _jumps) {
    const auto jump = boost::dynamic_pointer_cast<morlin::sfc::SFCJump>(entry.first);
    if (!jump || jump->getJumpDestination() == entry.second) {
      continue;
    }
    // Redo leaves a recorded null destination alone, while undo sets it again like the others.
    if (all || (entry.second && std::find(steps.begin(), steps.end(), entry.second) != steps.end())) {
      jump->setJumpDestination(entry.second);
    }
  }
}

void RemoveItem::redo() {
  Plan& r = _plan;
  if (!r.first) {
    return;
  }
  morlin::sfc::Model* chart = _model->getModel().get();
  if (r.complex && r.branchIndex >= 0) {
    auto* complex = complexOf(r.complex);
    if (complex->getNumBranches() <= 2) {
      // The branching is dissolved: the removed branch goes with it, the other takes its place.
      const SFCItemPtr removedStart = complex->getStartItem(unsigned(1 - r.branchIndex));
      const int removedIndex = 1 - r.branchIndex;
      const QList<SFCItemPtr> removed = removeSequence(removedStart);
      // The removed branch goes back into the branching that is about to leave the chart. There it
      // is kept for undo, which fetches it as start item 0.
      complex->insertBranch(removedStart, removedIndex);
      insertSequence(removedStart, removed);
      // The branching now holds one branch, and undo recognises a dissolved branching by that
      // count.
      removeSequence(r.branchItems);
      // The follower must be read before the branching is taken out of the chart.
      const SFCItemPtr n = r.complex->getNext();
      chart->removeItem(r.complex);
      // The start of the surviving branch is linked into the branching's old place first, then the
      // rest of its sequence is hung behind it.
      linkItem(r.branchItems.front(), [&] {
        if (n) {
          n->insertBefore(r.branchItems.front());
        } else if (r.prev) {
          r.prev->insertAfter(r.branchItems.front());
        }
      });
      insertSequence(r.branchItems.front(), r.branchItems);
    } else if (r.wholeBranch) {
      removeSequence(r.branchItems);
    } else {
      chart->removeItem(r.first);
      if (r.second && r.second != r.first) {
        chart->removeItem(r.second);
      }
    }
  } else {
    if (r.first != r.second) {
      chart->removeItem(r.first);
    }
    if (r.second) {
      // Taking `second` out may leave a branch of nothing but one branching: its branches then
      // move into the enclosing branching.
      SFCItemPtr C;
      SFCItemPtr anchor;
      // Read with first already out. In a branch of step, transition and nested branching,
      // removing the step makes the transition the start of the branch and the nested branching
      // its sole follower.
      const SFCItemPtr after = r.second->getNext();
      if (after && !after->getNext() && startsBranch(r.second)) {
        if (isComplex(r.next) && r.next == after) {
          C = r.next;
          anchor = r.second;
        }
      } else if (!after && r.prev && startsBranch(r.prev) && isComplex(r.prev)) {
        // Here the nested branching opens the branch and the removed pair ended it, so the nested
        // branching itself marks the branch.
        C = r.prev;
        anchor = r.prev;
      }
      // Cleared on every run, so that a repeated redo does not add to the lists of the previous
      // one.
      _innerBranchItems.clear();
      auto* P = anchor ? complexOf(anchor->getParent()->getPtr()) : nullptr;
      // Only a branching of the enclosing one's own kind is dissolved into it: the branches of a
      // parallel do not become alternatives, nor the other way round.
      if (C && P && typeid(*P) == typeid(*complexOf(C)) && P->getBranchIndex(anchor) >= 0) {
        // Counting up from the old branch's index keeps the inner branches in order at its place:
        // for index 1 and two inner branches they are inserted at 1 and 2.
        int i = P->getBranchIndex(anchor);
        chart->removeItem(C);
        auto* nested = complexOf(C);
        while (nested->getNumBranches() > 0) {
          // Index 0 is right in each round because removeSequence takes the branch out of the
          // nested branching.
          const SFCItemPtr s = nested->getStartItem(0);
          const QList<SFCItemPtr> seq = removeSequence(s);
          linkItem(s, [&] { P->insertBranch(s, i); });
          ++i;
          insertSequence(s, seq);
          _innerBranchItems.append(seq);
        }
      }
      // Second goes last because it may be the anchor that marks the branch's place while the
      // inner branches move out.
      chart->removeItem(r.second);
    }
  }
  // Runs after the removal, so the steps taken out no longer count as destinations.
  restoreJumps(false);
  _model->layoutChanged();
}

void RemoveItem::undo() {
  Plan& r = _plan;
  if (!r.first) {
    return;
  }
  if (r.complex && r.branchIndex >= 0) {
    auto* complex = complexOf(r.complex);
    // Fewer than two branches means that redo dissolved the branching. One cut from three branches
    // to two does not match and just gets its branch back.
    if (complex->getNumBranches() < 2) {
      // When the survivor opened an enclosing branch, the item before it is that enclosing
      // branching. The item after the survivor, read before the survivor is taken out, then gives
      // the place.
      const bool atStart = isComplex(r.prev) && r.prev.get() == r.complex->getParent();
      const SFCItemPtr n = atStart ? r.branchItems.back()->getNext() : SFCItemPtr();
      removeSequence(r.branchItems);
      const QList<SFCItemPtr> seq = removeSequence(complex->getStartItem(0));
      if (atStart && n) {
        n->insertBefore(r.complex);
      } else if (r.prev) {
        r.prev->insertAfter(r.complex);
      }
      // The index names the survivor's side: for 1 the removed branch is appended first and the
      // survivor second, which restores their order.
      const SFCItemPtr left = r.branchIndex != 0 ? seq.front() : r.branchItems.front();
      const SFCItemPtr right = r.branchIndex != 0 ? r.branchItems.front() : seq.front();
      linkItem(left, [&] { complex->appendBranch(left); });
      linkItem(right, [&] { complex->appendBranch(right); });
      insertSequence(r.branchItems.front(), r.branchItems);
      insertSequence(seq.front(), seq);
    } else {
      linkItem(r.first, [&] { complex->insertBranch(r.first, r.branchIndex); });
      if (r.wholeBranch) {
        insertSequence(r.first, r.branchItems);
      } else if (r.second && r.second != r.first) {
        r.first->insertAfter(r.second);
      }
    }
    for (auto it = complex->getStartItemsBegin(); it != complex->getStartItemsEnd(); ++it) {
      if (const auto transition = boost::dynamic_pointer_cast<morlin::sfc::SFCTransition>(*it)) {
        transition->refresh();
      }
    }
  } else {
    SFCItemPtr C;
    if (r.second) {
      // A neighbouring branching without a predecessor may be the one redo dissolved. The recorded
      // inner branches must confirm it before it is rebuilt.
      if (r.prev && !r.prev->getPrev() && isComplex(r.prev)) {
        C = r.prev;
      } else if (r.next && !r.next->getPrev() && isComplex(r.next)) {
        C = r.next;
      }
    }
    if (C && _innerBranchItems.size() > 1) {
      // First enters ahead of the first inner branch and so holds the place in the enclosing
      // branching. The nested branching is linked beside it, before the inner branches are taken
      // out again and appended to their old owner.
      _innerBranchItems.front().front()->insertBefore(r.first);
      // With prev set, the nested branching stood ahead of first; otherwise it came after.
      if (r.prev) {
        r.first->insertBefore(C);
      } else {
        r.first->insertAfter(C);
      }
      for (const QList<SFCItemPtr>& list : _innerBranchItems) {
        removeSequence(list);
        linkItem(list.front(), [&] { complexOf(C)->appendBranch(list.front()); });
        insertSequence(list.front(), list);
      }
    } else if (r.prev) {
      r.prev->insertAfter(r.first);
    } else if (r.next) {
      r.next->insertBefore(r.first);
    }
    if (r.second && r.second != r.first) {
      // Second returns to the side of first on which it stood; in a reversed plan that is in
      // front.
      if (r.reversed) {
        r.first->insertBefore(r.second);
      } else {
        r.first->insertAfter(r.second);
      }
    }
  }
  // The removed steps are back, so the recorded destinations can be set without checking that they
  // are in the chart.
  restoreJumps(true);
  _model->layoutChanged();
}

} // namespace actions
} // namespace model
} // namespace sfc
} // namespace canvo
