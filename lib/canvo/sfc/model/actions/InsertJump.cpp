/*
 * Ends a branch with a jump, provided the branching keeps another way to its closing bar. The
 * search climbs the editor model's parent links from the selected item to the opening item of its
 * branching and picks the matching closing item. The insert position is then found by following
 * the chart's own links to the branch's last item and looking that up among the closing item's
 * parents. isActionAllowed and the first redo share this search, so a permitted selection has a
 * position when redo runs on the same chart.
 */
#include "canvo/sfc/model/actions/InsertJump.h"

#include <set>

#include <QCoreApplication>

#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCJump.h"

namespace canvo {
namespace sfc {
namespace model {
namespace actions {

bool InsertJump::findOpenItem(const ModelItemPtr& item, ModelItemPtr* open, ModelItemPtr* close,
                              int* branchIndex) {
  if (!item || !open || !close || !branchIndex || !item->getSFCItem() || !item->getSFCItem()->getParent()) {
    return false;
  }
  const morlin::sfc::SFCItem* branching = item->getSFCItem()->getParent();
  ModelItem* x = item.get();
  // Holds the child through which the climb arrived, from which the opening item tells the branch
  // index.
  ModelItem* via = nullptr;
  std::set<ModelItem*> seen;
  while (x && seen.insert(x).second) {
    if (x != item.get() && x->isOpenItem()) {
      auto* found = static_cast<OpenItem*>(x);
      *open = found->getPtr();
      *branchIndex = found->childIndex(via);
      ModelItem* own = nullptr;
      // An opening item can have several closing items; the one that stands for the selected
      // item's own branching is preferred, and the first one is the fallback.
      for (const ModelItemPtr& candidate : found->closeItems()) {
        if (candidate->getSFCItem().get() == branching) {
          own = candidate.get();
          break;
        }
      }
      if (!own) {
        own = found->firstCloseItem();
      }
      if (!own) {
        return false;
      }
      *close = own->getPtr();
      return true;
    }
    if (x != item.get() && x->isCloseItem()) {
      // The end of a nested branching: go on above its bar.
      ModelItem* nested = static_cast<CloseItem*>(x)->firstOpenItem();
      if (!nested) {
        return false;
      }
      if (nested->getSFCItem().get() == branching) {
        // A bar shared with this branch's own branching: the branch is its first one.
        via = nullptr;
        x = nested->child(0).get();
        continue;
      }
      // The nested branching is crossed in one move, from its bar to above its opening item, which
      // then counts as the child the climb came through.
      via = nested;
      x = nested->parent(0);
      continue;
    }
    via = x;
    x = x->parent(0);
  }
  return false;
}

ModelItemPtr InsertJump::getInsertPosition(const ModelItemPtr& item) {
  ModelItemPtr open;
  ModelItemPtr close;
  int branchIndex = -1;
  if (!findOpenItem(item, &open, &close, &branchIndex)) {
    return ModelItemPtr();
  }
  morlin::sfc::SFCItemPtr last = item->getSFCItem();
  std::set<const morlin::sfc::SFCItem*> seen;
  // Follows the chart's links to the end of the branch; the set stops the walk on circular links.
  while (last->getNext() && seen.insert(last.get()).second) {
    last = last->getNext();
  }
  if (boost::dynamic_pointer_cast<morlin::sfc::SFCJump>(last)) {
    return ModelItemPtr();
  }
  int count = 0;
  ModelItemPtr position;
  for (ModelItem* parent : close->parents()) {
    // Parents that are jumps do not lead into the bar, so they are left out of the count.
    if (parent->type() != ModelItem::Jump) {
      ++count;
    }
    if (!position && parent->getSFCItem() == last) {
      position = parent->getPtr();
    }
  }
  // The selected branch is one of those counted, so at least two are needed. With two branches of
  // which one already ends in a jump, the count is 1 and no position is returned, as nothing would
  // reach the bar any more.
  return count > 1 ? position : ModelItemPtr();
}

bool InsertJump::isActionAllowed(Model* model, const QList<ModelIndex>& selection) {
  if (!model || !model->project() || model->project()->getMode() == project::Project::DebugMode ||
      selection.size() != 1) {
    return false;
  }
  const ModelItemPtr item = model->editableItem(selection.front());
  if (!item || (item->type() != ModelItem::Step && item->type() != ModelItem::Transition)) {
    return false;
  }
  return bool(getInsertPosition(item));
}

InsertJump::InsertJump(Model* model, const QList<ModelIndex>& selection)
    : Action(model, SfcInsertJumpId, false),
      _insert(selection.isEmpty() ? ModelItemPtr() : model->item(selection.front())) {
  setText(QCoreApplication::translate("canvo::sfc::model::actions::InsertJump",
                                      "Insert jump (at end of branch)."));
}

void InsertJump::redo() {
  if (!_insert) {
    return;
  }
  if (!_jump) {
    // The position is kept for later redos. It has to be found before the jump goes in, because
    // getInsertPosition returns null for a branch that ends with a jump.
    _insertAfter = getInsertPosition(_insert);
    _model->insertJump(_insert, _jump, _jumpTransition, _insertAfter);
  } else {
    // The const references select the overload that takes existing items; the plain members would
    // select the one that fills them in.
    const morlin::sfc::SFCItemPtr& jump = _jump;
    const morlin::sfc::SFCItemPtr& transition = _jumpTransition;
    const ModelItemPtr& after = _insertAfter;
    _model->insertJump(_insert, jump, transition, after);
  }
  _model->layoutChanged();
}

void InsertJump::undo() {
  if (_jump) {
    _model->getModel()->removeItem(_jump);
  }
  // The transition is null when the branch needed none. Both pointers are kept after the removal,
  // so that redo can link the same objects again.
  if (_jumpTransition) {
    _model->getModel()->removeItem(_jumpTransition);
  }
  _model->layoutChanged();
}

} // namespace actions
} // namespace model
} // namespace sfc
} // namespace canvo
