/*
 * Builds and maintains the graph of layout items behind the chart editor: items hold their
 * children as shared pointers and their parents as raw pointers, and compute row, column and width
 * from those links on demand. A notification from a chart element reaches on_notify, which either
 * announces a changed role or relinks the graph through insertAfter, insertBefore, insertBranch or
 * removeBranch. Opening and closing items of branchings also list each other, because nested
 * branchings may share one bar. The relinking methods therefore ask the model to separate merged
 * branchings before they change links and to unify them again afterwards. Positions are cached in
 * each item until resetRowCol clears them.
 */
#include "canvo/sfc/model/ModelItem.h"

#include <algorithm>
#include <deque>
#include <set>

#include <QCoreApplication>
#include <QStringList>

#include "canvo/sfc/model/Model.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCAlternative.h"
#include "morlin/sfc/model/SFCComplex.h"
#include "morlin/sfc/model/SFCJump.h"
#include "morlin/sfc/model/SFCParallel.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tessil/thread/XTime.h"

using morlin::sfc::SFCItem;
using morlin::sfc::SFCItemPtr;

namespace canvo {
namespace sfc {
namespace model {

namespace {

/// The element that sent a chart notification, as a shared pointer; empty for anything else.
SFCItemPtr elementOf(const morlin::observer::Observable* source) {
  // The cast turns null and observables that are not chart elements into null, which ends in an
  // empty pointer.
  const SFCItem* element = dynamic_cast<const SFCItem*>(source);
  if (!element) {
    return SFCItemPtr();
  }
  try {
    // getPtr throws for an element that no shared pointer owns. The empty result makes insertAfter
    // and insertBefore return without touching the graph.
    return boost::const_pointer_cast<SFCItem>(element->getPtr());
  } catch (const boost::bad_weak_ptr&) {
    return SFCItemPtr();
  }
}

/// Whether `element` is `ancestor` or lies inside one of its branches.
bool liesWithinElement(const ModelItem* item, const SFCItem* ancestor) {
  if (!item || !item->getSFCItem() || !ancestor) {
    return false;
  }
  // The walk starts at the item's own element, so the opening and closing items of the ancestor
  // itself also count as lying within it.
  for (const SFCItem* current = item->getSFCItem().get(); current; current = current->getParent()) {
    if (current == ancestor) {
      return true;
    }
  }
  return false;
}

/// The branching element directly starts a branch of its enclosing branching.
bool startsEnclosingBranch(const SFCItem* element) {
  // The first element of a branch has the enclosing branching itself as its predecessor, whereas a
  // later element has its neighbour there. Equality of the two therefore identifies the start of a
  // branch.
  return element && element->getParent() && element->getPrev().get() == element->getParent();
}

/// Row and column computations mark their cache with this while they run, so that a broken graph
/// with a cycle ends the recursion instead of overflowing the stack.
constexpr int Computing = -2;

} // namespace

// ---------------------------------------------------------------------------------------------
// ModelItem

ModelItem::ModelItem(Model* model, Type type, const SFCItemPtr& element)
    : _index(), _model(model), _type(type), _element(element) {
  // Both the opening and the closing item of a branching come through here, so one element can
  // have several items observing it.
  if (_element) {
    _element->registerObserver(this);
  }
}

ModelItem::~ModelItem() = default;

void ModelItem::registerItem(Model* model, const ModelItemPtr& item) { model->insertItem(item); }

void ModelItem::unregisterItem(Model* model, ModelItem* item) { model->removeItem(item); }

void ModelItem::on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                          const tyk::core::variant::Variant&) {
  // The source is the newly inserted element, and this item is the neighbour it goes next to.
  if (role == morlin::observer::ITEM_INSERTED_AFTER) {
    insertAfter(elementOf(source));
  } else if (role == morlin::observer::ITEM_INSERTED_BEFORE) {
    insertBefore(elementOf(source));
  }
}

// The base keeps only the active flag and announces nothing itself. Any other role that a derived
// class passes down is dropped here.
void ModelItem::setData(const QVariant& value, int role) {
  if (role == ActiveRole) {
    _active = value.toBool();
  }
}

QVariant ModelItem::data(int role) const {
  // Reading a position may fill the caches, so the const is cast away for the layout calls below.
  ModelItem* self = const_cast<ModelItem*>(this);
  switch (role) {
  case ItemTypeRole:
    return int(_type);
  case ColumnRole:
    return self->col();
  case RowRole:
    return self->row();
  case ParentsRole: {
    QList<QVariant> list;
    for (ModelItem* parent : _parents) {
      // Links leave the graph as index numbers in list order, and that order is the left-to-right
      // order of the lanes.
      list.append(parent->index().toUnsignedInt());
    }
    return list;
  }
  case ChildrenRole: {
    QList<QVariant> list;
    for (const ModelItemPtr& child : _children) {
      list.append(child->index().toUnsignedInt());
    }
    return list;
  }
  case ActiveRole:
    return _active;
  case DrawWidthRole:
    return self->drawWidth();
  case DrawHeightRole:
    return self->drawHeight();
  default:
    return QVariant();
  }
}

// The column is the smallest, over all parents, of the parent's column plus this item's position
// among its children. With one parent in column 2 that lists it as child 1 and another in column 5
// that lists it as child 0, the result is min(3, 5) = 3. A parent that does not list this item is
// skipped, and 100000 surviving the loop means that no parent counted, which gives 0.
int ModelItem::baseCol() {
  if (_parents.empty()) {
    return 0;
  }
  int result = 100000;
  for (ModelItem* parent : _parents) {
    const int position = parent->childIndex(this);
    if (position >= 0) {
      result = std::min(result, parent->col() + position);
    }
  }
  return result == 100000 ? 0 : result;
}

int ModelItem::col() {
  // Negative values are not columns: -1 means not computed yet, and Computing means that a call
  // further up the stack is still at work.
  if (_col >= 0) {
    return _col;
  }
  if (_col == Computing) {
    return 0;
  }
  // The mark has to be set before baseCol runs, because the recursion through the parents is what
  // could lead back here.
  _col = Computing;
  _col = baseCol();
  return _col;
}

int ModelItem::drawHeight() { return height(); }

int ModelItem::drawWidth() { return width(); }

// The row is the longest way down from the top: the largest parent row plus that parent's height.
// Parents in rows 3 and 5, each of height 1, put this item in row 6. A parent of height 0 shares
// its row with its child.
int ModelItem::row() {
  if (_row >= 0) {
    return _row;
  }
  if (_row == Computing) {
    return 0;
  }
  _row = Computing;
  int result = 0;
  for (ModelItem* parent : _parents) {
    result = std::max(result, parent->row() + parent->height());
  }
  _row = result;
  return _row;
}

// Clears the caches of this item alone. The link methods below do not call it, so positions
// computed before a relink stay in place until it has run on every item whose place may have
// moved.
void ModelItem::resetRowCol() {
  _row = -1;
  _col = -1;
  _width = -1;
}

// An index out of range gives an empty pointer, so callers can ask for child(0) of the last item
// and just test the result.
ModelItemPtr ModelItem::child(int i) const {
  return i >= 0 && i < numChildren() ? _children[static_cast<std::size_t>(i)] : ModelItemPtr();
}

// The parent is not owned. A caller that needs it beyond a relink has to take its shared pointer,
// as insertBefore does.
ModelItem* ModelItem::parent(int i) const {
  return i >= 0 && i < numParents() ? _parents[static_cast<std::size_t>(i)] : nullptr;
}

int ModelItem::childIndex(const ModelItem* item) const {
  for (std::size_t i = 0; i < _children.size(); ++i) {
    if (_children[i].get() == item) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int ModelItem::parentIndex(const ModelItem* item) const {
  for (std::size_t i = 0; i < _parents.size(); ++i) {
    if (_parents[i] == item) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Follows the first children downwards and balances bars: an opening item adds the number of its
// closing items, a closing item subtracts the number of its openers. The first bar that takes the
// count below zero closes something opened above the start. From a step followed by a simple
// nested branching, the count goes 0, 1, 0, and then -1 at the enclosing bar, which is returned.
// The set ends the walk if the links form a cycle.
ModelItem* ModelItem::firstCloseItem() {
  int counter = 0;
  std::set<ModelItem*> seen;
  for (ModelItem* item = this; item && seen.insert(item).second; item = item->child(0).get()) {
    if (item->isOpenItem()) {
      counter += static_cast<OpenItem*>(item)->numCloseItems();
    } else if (item->isCloseItem()) {
      counter -= static_cast<CloseItem*>(item)->numOpenItems();
      if (counter < 0) {
        return item;
      }
    }
  }
  return nullptr;
}

// Orders items by row and then by column. Both are computed if they are not cached, so the links
// have to be consistent when this is used for sorting.
bool ModelItem::lessThan(ModelItem* a, ModelItem* b) {
  const int rowA = a->row();
  const int rowB = b->row();
  return rowA < rowB || (rowA == rowB && a->col() < b->col());
}

void ModelItem::dataChanged(int role) { _model->emitDataChanged(_index, role); }

// Links. A violated precondition (an item missing from the list) leaves the list as it is.

void ModelItem::appendChild(const ModelItemPtr& item) {
  if (item) {
    _children.push_back(item);
  }
}

void ModelItem::insertChild(int position, const ModelItemPtr& item) {
  if (!item) {
    return;
  }
  // Out-of-range positions are clamped: with two children, -3 inserts at the front and 7 appends.
  position = std::max(0, std::min(position, numChildren()));
  _children.insert(_children.begin() + position, item);
}

void ModelItem::replaceChild(ModelItem* current, const ModelItemPtr& item) {
  for (ModelItemPtr& child : _children) {
    if (child.get() == current) {
      if (item) {
        // This drops the list's reference to the old child, so a caller that still needs that
        // child has to hold its own pointer.
        child = item;
      } else {
        // An empty replacement means removal. removeChild erases from the vector this loop runs
        // over and leaves `child` dangling, so the method has to return straight afterwards.
        removeChild(current);
      }
      return;
    }
  }
}

void ModelItem::removeChild(ModelItem* item) {
  // Kept alive until the list is consistent again.
  std::vector<ModelItemPtr> removed;
  for (auto it = _children.begin(); it != _children.end();) {
    if (it->get() == item) {
      removed.push_back(*it);
      it = _children.erase(it);
    } else {
      ++it;
    }
  }
}

void ModelItem::clearChildren() {
  std::vector<ModelItemPtr> removed;
  // After the swap the list is already empty when the old children are released at the end of the
  // method.
  removed.swap(_children);
}

void ModelItem::appendParent(ModelItem* item) {
  if (item) {
    _parents.push_back(item);
  }
}

void ModelItem::insertParent(int position, ModelItem* item) {
  if (!item) {
    return;
  }
  position = std::max(0, std::min(position, numParents()));
  _parents.insert(_parents.begin() + position, item);
}

void ModelItem::replaceParent(ModelItem* current, ModelItem* item) {
  for (ModelItem*& parent : _parents) {
    if (parent == current) {
      if (item) {
        parent = item;
      } else {
        // As in replaceChild, the erase invalidates the loop, so nothing may touch `parent` after
        // it.
        removeParent(current);
      }
      return;
    }
  }
}

void ModelItem::removeParent(ModelItem* item) {
  // Removes every occurrence of the item, whereas replaceParent exchanges just the first one.
  _parents.erase(std::remove(_parents.begin(), _parents.end(), item), _parents.end());
}

// Links the element's item Y between P and P's first child Q. P is this item or, for a branching,
// the bar that closes it. Returns Y, or empty when there is no element or no item for it.
ModelItemPtr ModelItem::insertAfter(const SFCItemPtr& element) {
  if (!element) {
    return ModelItemPtr();
  }
  const ModelItemPtr self = getPtr();
  ModelItemPtr P = self;
  // Behind a branching means below its closing bar, so the insert position moves from the opening
  // item to the bar. Merged branchings are separated first, so that the bar found is the right
  // one.
  if (isOpenItem()) {
    OpenItem* X = static_cast<OpenItem*>(this);
    _model->separateNestedOpenItems(X);
    ModelItem* K = X->firstCloseItem();
    if (K) {
      CloseItem* close = static_cast<CloseItem*>(K);
      // Stays true when every other branching ending in K lies inside this one. If K closes X and
      // a branching nested in X, the new element may go directly below K. If K also closes a
      // branching around X, the new element would end up outside that one too, so X needs a
      // separate bar.
      bool othersWithin = close->numOpenItems() >= 2;
      for (ModelItem* open : close->openItems()) {
        if (open != X && !liesWithinElement(open, _element.get())) {
          othersWithin = false;
        }
      }
      if (close->numOpenItems() < 2 || othersWithin) {
        P = K->getPtr();
      } else {
        // K also closes branchings around this one: this branching gets its own bar again, and
        // the new element goes between the two bars.
        const ModelItemPtr NK = X->freshCloseItem();
        X->replaceCloseItem(K, NK);
        // K is linked below NK only after replaceCloseItem has run. NK carries this branching's
        // element, so as a parent of K it would otherwise be moved along with the lane ends and
        // become its own parent.
        close->insertParentSorted(NK.get());
        NK->insertChild(0, K->getPtr());
        P = NK;
      }
    }
  }
  // Held as a shared pointer because replaceChild below drops P's reference to it.
  const ModelItemPtr Q = P->child(0);
  const ModelItemPtr Y = _model->getOrCreateControllerItem(element, P.get());
  if (!Y) {
    return Y;
  }
  // The item may be one kept for an element that was removed earlier, and this puts it back into
  // the index.
  _model->insertItem(Y);
  if (Y->isOpenItem()) {
    OpenItem* open = static_cast<OpenItem*>(Y.get());
    ModelItem* Lraw = open->firstCloseItem();
    const ModelItemPtr L = Lraw ? Lraw->getPtr() : ModelItemPtr();
    if (L) {
      _model->insertItem(L);
    }
    if (Q) {
      P->replaceChild(Q.get(), Y);
      Y->insertParent(0, P.get());
      Q->removeParent(P.get());
      // With the chain P, Y ... L, Q and Q being a bar, the lanes of Y are led straight into Q and
      // L drops out. Otherwise L stays as the link between the new branching and Q.
      if (Q->isCloseItem() && L && Q != L) {
        // The new branching ends directly in the following bar.
        open->replaceCloseItem(L.get(), Q);
        // L has handed its openers and lane ends to Q by now, so it can leave the index.
        _model->removeItem(L.get());
      } else if (L) {
        Q->appendParent(L.get());
        L->appendChild(Q);
      }
    } else {
      P->insertChild(0, Y);
      Y->insertParent(0, P.get());
    }
  } else {
    if (Q) {
      // The parent is exchanged in place. If Q is a bar with several parents, the lane thus keeps
      // its position among them.
      Q->replaceParent(P.get(), Y.get());
      Y->insertChild(0, Q);
      P->replaceChild(Q.get(), Y);
    } else {
      P->insertChild(0, Y);
    }
    Y->insertParent(0, P.get());
  }
  // Merging comes last, since it works on the finished links: first around the new item, then
  // around the item it was added to.
  _model->unifyNestedOpenItems(Y.get(), true);
  _model->unifyNestedOpenItems(this, true);
  return Y;
}

// Links the element's item between this item's first parent P and this item. An item without a
// parent, such as the root, cannot have anything put in front of it and yields an empty pointer.
ModelItemPtr ModelItem::insertBefore(const SFCItemPtr& element) {
  if (!element) {
    return ModelItemPtr();
  }
  const ModelItemPtr self = getPtr();
  // Has to come before the parent is read, because separating merged branchings can give this item
  // a different parent.
  _model->separateNestedOpenItems(this);
  ModelItem* P = parent(0);
  if (!P) {
    return ModelItemPtr();
  }
  const ModelItemPtr keepParent = P->getPtr();
  const ModelItemPtr Y = _model->getOrCreateControllerItem(element, P);
  if (!Y) {
    return Y;
  }
  _model->insertItem(Y);
  // E is the lower end of what is inserted: Y itself, or the closing bar when Y is a branching. P
  // is linked to Y, and E to this item.
  ModelItemPtr E = Y;
  if (Y->isOpenItem()) {
    OpenItem* open = static_cast<OpenItem*>(Y.get());
    // The branching's own bar takes precedence, because firstCloseItem returns the first entry of
    // the list, which may be a bar created for another branching.
    ModelItem* own = open->ownCloseItem();
    if (!own) {
      own = open->firstCloseItem();
    }
    if (own) {
      E = own->getPtr();
      _model->insertItem(E);
    }
  }
  replaceParent(P, E.get());
  Y->insertParent(0, P);
  E->insertChild(0, self);
  // The exchange happens in place so that the lane keeps its position among P's children. `self`
  // holds this item while P lets go of it.
  P->replaceChild(this, Y);
  _model->unifyNestedOpenItems(Y.get(), true);
  _model->unifyNestedOpenItems(P, true);
  return Y;
}

// ---------------------------------------------------------------------------------------------
// StepItem

StepItem::StepItem(Model* model, Type type, const SFCItemPtr& element) : ModelItem(model, type, element) {}

// Without a parent argument the step becomes the initial one.
ModelItemPtr StepItem::create(Model* model, const SFCItemPtr& element) {
  const ModelItemPtr item(new StepItem(model, InitialStep, element));
  registerItem(model, item);
  return item;
}

// The item is only registered here. The parent and the number are not read, and linking is left to
// the caller.
ModelItemPtr StepItem::create(Model* model, ModelItem*, const SFCItemPtr& element, int) {
  const ModelItemPtr item(new StepItem(model, Step, element));
  registerItem(model, item);
  return item;
}

void StepItem::on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                         const tyk::core::variant::Variant& value) {
  // The chart reports a new assignment and a change of the program separately. Views get the same
  // role for both and read the name again through data().
  if (role == morlin::observer::STEP_PROGRAM_CHANGED || role == morlin::observer::STEP_PROGRAM_ASSIGNED) {
    dataChanged(SubprogramRole);
    return;
  }
  ModelItem::on_notify(role, source, value);
}

// The item stores none of these three values itself. They go to the chart's step, and data() reads
// them back from there.
void StepItem::setData(const QVariant& value, int role) {
  const auto step = boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(_element);
  if (!step) {
    ModelItem::setData(value, role);
    return;
  }
  switch (role) {
  case NameRole: {
    const QString name = value.toString();
    // A refused name leaves the step with its present one.
    if (_model->isAcceptableStepName(_index, name)) {
      step->setName(util::XmlString(name.toStdString()));
    }
    break;
  }
  case SubprogramRole: {
    boost::shared_ptr<morlin::sdf::Model> diagram;
    const QString name = value.toString();
    morlin::model::Project* const project = step->getModel() ? step->getModel()->getProject() : nullptr;
    // An empty or unknown name leaves `diagram` empty, and the empty pointer is still passed on
    // below. Such a name therefore clears the assignment instead of keeping the former one.
    if (!name.isEmpty() && project) {
      const auto found = project->findSDFModel(util::XmlString(name.toStdString()));
      if (found != project->getSDFModelsEnd()) {
        diagram = *found;
      }
    }
    // The chart keeps one parent entry per step on its diagram, so a diagram that another step
    // still runs keeps the chart as parent program.
    step->setSDFModel(diagram);
    break;
  }
  case TimeSliceRole: {
    bool ok = false;
    const double seconds = value.toDouble(&ok);
    // Both limits are allowed. A NaN fails both comparisons and is refused like text that is no
    // number.
    if (ok && seconds >= 0.0 && seconds <= double(morlin::sfc::SFCSimple::maxTimeSliceSeconds)) {
      step->setTimeSlice(util::XTime(seconds));
    }
    break;
  }
  default:
    ModelItem::setData(value, role);
  }
}

QVariant StepItem::data(int role) const {
  const auto step = boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(_element);
  if (step) {
    switch (role) {
    case NameRole:
      return QString::fromStdString(step->getName().toStdString());
    case SubprogramRole:
      return QString::fromStdString(step->getSDFName().toStdString());
    case TimeSliceRole:
      return step->getTimeSlice().toSeconds();
    default:
      break;
    }
  }
  return ModelItem::data(role);
}

int StepItem::col() {
  if (_col >= 0) {
    return _col;
  }
  if (_col == Computing) {
    return 0;
  }
  ModelItem* first = parent(0);
  _col = Computing;
  // baseCol would count each lane to the left as one column, while childCol adds up their real
  // widths. With lanes of width 2 and 1 in front, the third lane starts 3 columns to the right of
  // the opening item, not 2.
  _col = first && first->type() == ParallelBranchOpen ? static_cast<OpenItem*>(first)->childCol(this)
                                                      : baseCol();
  return _col;
}

namespace {

// Returns the greatest width found on the way from x down to `stop`, but at least w. At a nested
// branching the walk goes on at its lowest bar, because the opening item's width already covers
// all its lanes. A null `stop` lets the walk run to the end of the lane.
int laneWalk(ModelItem* x, ModelItem* stop, int w) {
  std::set<ModelItem*> seen;
  while (x && x != stop && seen.insert(x).second) {
    w = std::max(w, x->width());
    x = x->isOpenItem() ? static_cast<OpenItem*>(x)->lastCloseItem() : x->child(0).get();
  }
  return w;
}

} // namespace

int StepItem::width() {
  if (_width >= 0) {
    return _width;
  }
  _width = computeWidth();
  return _width;
}

// The first step of a lane answers for the whole lane, since the opening item asks only its
// children for their widths. Other steps are one column wide.
int StepItem::computeWidth() {
  ModelItem* first = parent(0);
  if (!first) {
    return 1;
  }
  // A step also speaks for its lane when it follows an alternative that is itself the first
  // element of the enclosing branch. OpenItem::width_i asks the elements behind such a branching
  // for the width of the rest of the lane.
  const bool opensLane =
      first->type() == ParallelBranchOpen ||
      (first->type() == AlternativeBranchClose && startsEnclosingBranch(first->getSFCItem().get()));
  if (opensLane && numChildren() > 0) {
    return laneWalk(child(0).get(), firstCloseItem(), 1);
  }
  return 1;
}

// ---------------------------------------------------------------------------------------------
// TransitionItem

TransitionItem::TransitionItem(Model* model, const SFCItemPtr& element)
    : ModelItem(model, Transition, element) {
  _conditionValid = true;
  _conditionValid = parses();
}

ModelItemPtr TransitionItem::create(Model* model, ModelItem*, const SFCItemPtr& element, int) {
  const ModelItemPtr item(new TransitionItem(model, element));
  registerItem(model, item);
  return item;
}

// A condition is valid when the chart holds a parsed expression for it. An element that is not a
// transition counts as invalid.
bool TransitionItem::parses() const {
  const auto transition = boost::dynamic_pointer_cast<morlin::sfc::SFCTransition>(_element);
  return transition && bool(transition->getExpr());
}

void TransitionItem::on_notify(const morlin::observer::DataRole& role,
                               const morlin::observer::Observable* source,
                               const tyk::core::variant::Variant& value) {
  if (role == morlin::observer::GUARD_CHANGED) {
    // The guard can change without going through setData here, so its validity is worked out anew.
    _model->setData(_index, parses(), ConditionValidRole);
    return;
  }
  ModelItem::on_notify(role, source, value);
}

void TransitionItem::setData(const QVariant& value, int role) {
  const auto transition = boost::dynamic_pointer_cast<morlin::sfc::SFCTransition>(_element);
  if (role == ConditionRole && transition) {
    const QString text = value.toString();
    // The text goes to the chart even when it does not parse. The user finds it again through
    // data(), with the validity reported separately.
    transition->setExprStr(util::XmlString(text.toStdString()));
    const bool valid = parses();
    if (!valid) {
      // Where and why, so that an unknown name is not taken for a slip of the grammar.
      const tyk::core::Message fault = transition->getExprFaultMessage();
      tessil::Log::singleton() << tessil::Log::Error
                               << (fault.empty()
                                       ? TYK_MESSAGE("canvo::sfc::model::TransitionItem",
                                                     "Transition condition \"%1\" cannot be evaluated.")
                                             .arg(text.toStdString())
                                       : fault)
                               << '\n';
    }
    // Goes through the branch below, which stores the flag and announces it even when it has not
    // changed.
    setData(valid, ConditionValidRole);
    return;
  }
  if (role == ConditionValidRole) {
    _conditionValid = value.toBool();
    dataChanged(ConditionValidRole);
    return;
  }
  ModelItem::setData(value, role);
}

QVariant TransitionItem::data(int role) const {
  const auto transition = boost::dynamic_pointer_cast<morlin::sfc::SFCTransition>(_element);
  if (role == ConditionRole && transition) {
    return QString::fromStdString(transition->getExprStr().toStdString());
  }
  if (role == ConditionValidRole) {
    return _conditionValid;
  }
  return ModelItem::data(role);
}

int TransitionItem::col() {
  if (_col >= 0) {
    return _col;
  }
  if (_col == Computing) {
    return 0;
  }
  ModelItem* first = parent(0);
  _col = Computing;
  // Lanes of an alternative start with a transition, just as those of a parallel start with a
  // step, so the widths to the left are added up here. A transition with several parents falls
  // back to baseCol. The count of parents is tested first, which keeps a null `first` from being
  // read.
  _col = numParents() == 1 && first->type() == AlternativeBranchOpen
             ? static_cast<OpenItem*>(first)->childCol(this)
             : baseCol();
  return _col;
}

// Height 0 puts the following bar in the transition's own row: with the transition in row 4, the
// bar gets 4 + 0 = 4 from this parent.
int TransitionItem::height() {
  const ModelItemPtr next = child(0);
  return next && (next->type() == ParallelBranchOpen || next->type() == AlternativeBranchClose) ? 0 : 1;
}

int TransitionItem::width() {
  if (_width >= 0) {
    return _width;
  }
  _width = computeWidth();
  return _width;
}

// Mirrors StepItem::computeWidth with the branching kinds exchanged: the first transition of an
// alternative lane, or the one behind a parallel that starts the enclosing branch, gives the width
// of the whole lane.
int TransitionItem::computeWidth() {
  ModelItem* first = parent(0);
  if (!first || numChildren() != 1) {
    return 1;
  }
  const bool opensLane =
      first->type() == AlternativeBranchOpen ||
      (first->type() == ParallelBranchClose && startsEnclosingBranch(first->getSFCItem().get()));
  return opensLane ? laneWalk(child(0).get(), firstCloseItem(), 1) : 1;
}

// ---------------------------------------------------------------------------------------------
// JumpItem

JumpItem::JumpItem(Model* model, const SFCItemPtr& element) : ModelItem(model, Jump, element) {}

ModelItemPtr JumpItem::create(Model* model, ModelItem*, const SFCItemPtr& element) {
  const ModelItemPtr item(new JumpItem(model, element));
  registerItem(model, item);
  return item;
}

void JumpItem::on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                         const tyk::core::variant::Variant& value) {
  if (role == morlin::observer::JUMP_DESTINATION_CHANGED) {
    dataChanged(JumpDestinationRole);
    return;
  }
  // A jump has no name of its own. data() answers NameRole with the name of the destination step,
  // so a renaming has to be announced for the jump as well.
  if (role == morlin::observer::NAME_CHANGED) {
    dataChanged(NameRole);
    return;
  }
  ModelItem::on_notify(role, source, value);
}

void JumpItem::setData(const QVariant& value, int role) {
  const auto jump = boost::dynamic_pointer_cast<morlin::sfc::SFCJump>(_element);
  if (role == JumpDestinationRole && jump) {
    const QString name = value.toString();
    // Stays empty for an empty or unknown name, and data() shows an empty destination as
    // TERMINATE. isAcceptableStepName refuses that word as a step name, so choosing it leads to
    // the same result.
    SFCItemPtr destination;
    if (!name.isEmpty() && jump->getModel()) {
      destination = jump->getModel()->findSFCSimple(name.toStdString());
    }
    jump->setJumpDestination(destination);
    return;
  }
  ModelItem::setData(value, role);
}

QVariant JumpItem::data(int role) const {
  const auto jump = boost::dynamic_pointer_cast<morlin::sfc::SFCJump>(_element);
  if ((role == JumpDestinationRole || role == NameRole) && jump) {
    const auto step = boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(jump->getJumpDestination());
    return step ? QString::fromStdString(step->getName().toStdString()) : QStringLiteral("TERMINATE");
  }
  if (role == JumpDestinationsRole && jump) {
    int ownBranch = -1;
    const auto ownParallel = jump->getSFCParentParallel(&ownBranch);
    QStringList names;
    // Only steps the chart still reaches: steps of removed branches stay in the index.
    std::vector<morlin::sfc::SFCSimplePtr> steps;
    if (jump->getModel() && jump->getModel()->getRootItem()) {
      morlin::sfc::Model::getSFCSimplesRec(jump->getModel()->getRootItem(), steps, true);
    }
    for (const auto& step : steps) {
      int branch = -1;
      const auto parallel = step->getSFCParentParallel(&branch);
      // A jump may not cross the border of a parallel branch. From branch 1 of a parallel, the
      // steps of branch 1 are offered and those of branch 0 are not. A jump outside any parallel
      // gets just the steps that are outside as well.
      const bool sameBranch = ownParallel ? (parallel == ownParallel && branch == ownBranch) : !parallel;
      if (sameBranch && _model->getControllerItem(step)) {
        names.append(QString::fromStdString(step->getName().toStdString()));
      }
    }
    // TERMINATE is offered outside parallels only, by the same rule that keeps a jump within its
    // branch.
    if (!ownParallel) {
      names.append(QStringLiteral("TERMINATE"));
    }
    return names;
  }
  return ModelItem::data(role);
}

// A jump directly above a closing parallel bar takes two rows: in row 5 it pushes the bar to row 7
// or lower.
int JumpItem::height() {
  const ModelItemPtr next = child(0);
  return next && next->type() == ParallelBranchClose ? 2 : 1;
}

bool JumpItem::isValidJumpDestination(const QString& name) const {
  const auto jump = boost::dynamic_pointer_cast<morlin::sfc::SFCJump>(_element);
  return jump && jump->isValidJumpDestination(name.toStdString());
}

// ---------------------------------------------------------------------------------------------
// OpenItem

OpenItem::OpenItem(Model* model, Type type, const SFCItemPtr& element) : ModelItem(model, type, element) {}

void OpenItem::on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                         const tyk::core::variant::Variant& value) {
  if (role == morlin::observer::BRANCH_ADDED) {
    bool ok = false;
    int position = value.get<int>(&ok);
    // If the value holds no integer, -1 is passed and insertBranch appends the branch at the end.
    insertBranch(elementOf(source), ok ? position : -1, true);
    return;
  }
  if (role == morlin::observer::BRANCH_REMOVED) {
    removeBranch(elementOf(source));
    return;
  }
  ModelItem::on_notify(role, source, value);
}

ModelItem* OpenItem::firstCloseItem() {
  if (!_closeItems.empty()) {
    return _closeItems.front().get();
  }
  // Merged into the enclosing branching's bar: its own closing item is among that one's.
  const SFCItem* enclosing = _element ? _element->getParent() : nullptr;
  // Only the directly enclosing branching is searched. The wanted bar is recognised by its
  // element, since a closing item carries the element of the branching it was created for. Callers
  // have to expect null when no such bar is found.
  const ModelItemPtr outer = enclosing ? _model->getControllerItem(enclosing) : ModelItemPtr();
  if (!outer || !outer->isOpenItem() || outer.get() == this) {
    return nullptr;
  }
  for (const ModelItemPtr& close : static_cast<OpenItem*>(outer.get())->closeItems()) {
    if (close->getSFCItem() == _element) {
      return close.get();
    }
  }
  return nullptr;
}

// The lowest bar on the chart is the one with the greatest row, and on a tie the earlier entry
// wins. laneWalk continues from it below a nested branching.
ModelItem* OpenItem::lastCloseItem() {
  ModelItem* result = nullptr;
  int bestRow = -1;
  for (const ModelItemPtr& close : _closeItems) {
    const int r = close->row();
    if (!result || r > bestRow) {
      result = close.get();
      bestRow = r;
    }
  }
  return result;
}

// Unlike firstCloseItem, this looks neither at other branchings' bars nor beyond its own list, and
// gives null when the bar is not there.
ModelItem* OpenItem::ownCloseItem() const {
  for (const ModelItemPtr& close : _closeItems) {
    if (close->getSFCItem() == _element) {
      return close.get();
    }
  }
  return nullptr;
}

// Returns the width of the next group of children from `i` on and moves `i` past it. A child
// belonging directly to `branching` forms a group by itself. Children of a nested branching merged
// into this item form one group, measured by recursion. `i` advances by at least one per call,
// which is what ends the callers' loops.
int OpenItem::width_i(const SFCItem* branching, int& i, int end, ModelItem* stop) {
  const ModelItemPtr c = child(i);
  const SFCItem* e = c ? c->getSFCItem().get() : nullptr;
  if (!e || e->getParent() == branching) {
    ++i;
    return c ? c->width() : 0;
  }
  const SFCItem* D = e;
  // Climbs from the child's element to D, the nested branching that lies directly in `branching`.
  // If the climb ends without meeting `branching`, the child is counted alone.
  while (D->getParent() && D->getParent() != branching) {
    D = D->getParent();
  }
  if (D->getParent() != branching) {
    ++i;
    return c->width();
  }
  int sum = 0;
  while (i < end) {
    const ModelItemPtr next = child(i);
    if (!next || !liesWithinElement(next.get(), D)) {
      break;
    }
    sum += width_i(D, i, end, stop);
  }
  // Elements behind D share its lane and can be wider than D, so the lane takes the larger value.
  // This matters only to what stands right of D, not to a `stop` inside it. Take nested lanes a
  // and b of width 1, a step of width 3 behind D, and a next lane c: c starts at offset 3, while b
  // starts at offset 1.
  if (!stop || !liesWithinElement(stop, D)) {
    std::set<const SFCItem*> seen;
    for (SFCItemPtr after = D->getNext(); after && seen.insert(after.get()).second;
         after = after->getNext()) {
      const ModelItemPtr item = _model->getControllerItem(after);
      if (item) {
        sum = std::max(sum, item->width());
      }
    }
  }
  return sum;
}

// The column is this item's own plus the widths of everything left of the child. For an item that
// is not a child, the index is -1, the loop does not run, and the own column results.
int OpenItem::childCol(ModelItem* child) {
  int result = col();
  const int n = childIndex(child);
  for (int i = 0; i < n;) {
    result += width_i(_element.get(), i, n, child);
  }
  return result;
}

int OpenItem::width() {
  if (_width >= 0) {
    return _width;
  }
  _width = computeWidth();
  return _width;
}

int OpenItem::computeWidth() {
  int sum = 0;
  const int end = numChildren();
  for (int i = 0; i < end;) {
    sum += width_i(_element.get(), i, end, nullptr);
  }
  return sum;
}

// The drawn line ends where the last lane begins, so that lane's width is left out. Lanes of width
// 2, 1 and 3 give a width of 6 but a drawn width of 3.
int OpenItem::drawWidth() {
  if (_children.empty()) {
    return width();
  }
  int sum = 0;
  const int end = numChildren() - 1;
  ModelItem* last = _children.back().get();
  for (int i = 0; i < end;) {
    sum += width_i(_element.get(), i, end, last);
  }
  return sum;
}

// Links a new branch between this item and its closing bar. `position` counts the chart's
// branches, and a negative one appends. `unify` false leaves the branchings separated, so the
// caller has to merge them later.
ModelItemPtr OpenItem::insertBranch(const SFCItemPtr& start, int position, bool unify) {
  const ModelItemPtr self = getPtr();
  const ModelItemPtr B = _model->getOrCreateControllerItem(start, this);
  if (!B) {
    return B;
  }
  _model->insertItem(B);
  _model->separateNestedOpenItems(this);
  const auto C = boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(_element);
  if (!C) {
    return B;
  }
  // A merged branching in front contributes one child per lane to this item. If branch 0 had two
  // merged lanes, branch 1 would be child 2, and `position` would no longer match the child index.
  for (int j = 0; j < position; ++j) {
    if (const ModelItemPtr item = _model->getControllerItem(C->getStartItem(static_cast<unsigned>(j)))) {
      _model->separateNestedOpenItems(item.get());
    }
  }
  ModelItem* K = ownCloseItem();
  if (!K) {
    K = firstCloseItem();
  }
  if (!K) {
    return B;
  }
  const ModelItemPtr keepK = K->getPtr();
  // E is the end of the new branch that leads into the bar: the start item itself or, for a
  // branching, its closing bar.
  ModelItemPtr E = B;
  if (B->isOpenItem()) {
    ModelItem* close = B->firstCloseItem();
    if (close) {
      E = close->getPtr();
      _model->insertItem(E);
    }
  }
  if (position < 0) {
    appendChild(B);
  } else {
    insertChild(position, B);
  }
  B->insertParent(0, this);
  if (E.get() != K) {
    E->insertChild(0, keepK);
    // Sorting needs E's column, which is derived from the links to this item, so those have to be
    // made first.
    static_cast<CloseItem*>(K)->insertParentSorted(E.get());
  }
  if (unify) {
    // Merges again what was separated above, covering the same earlier branches, before the new
    // branch and this item are handled.
    for (int j = 0; j < position; ++j) {
      if (const ModelItemPtr item = _model->getControllerItem(C->getStartItem(static_cast<unsigned>(j)))) {
        _model->unifyNestedOpenItems(item.get(), true);
      }
    }
    _model->unifyNestedOpenItems(B.get(), true);
    _model->unifyNestedOpenItems(this, true);
  }
  return B;
}

// Follows the order of insertBranch: separate merged branchings, change the links, merge what
// remains. B is held by a shared pointer, so it survives being dropped from its parent's children.
void OpenItem::removeBranch(const SFCItemPtr& start) {
  const ModelItemPtr self = getPtr();
  const ModelItemPtr B = _model->getOrCreateControllerItem(start, this);
  if (!B) {
    return;
  }
  ModelItemPtr E = B;
  _model->separateNestedOpenItems(this);
  // A branch that is a nested branching merged into this bar gets its own bar back first, so that
  // it has this item as its parent to be unlinked from.
  _model->separateNestedOpenItems(B.get(), this);
  if (B->isOpenItem()) {
    ModelItem* close = B->firstCloseItem();
    E = close ? close->getPtr() : ModelItemPtr();
  }
  ModelItem* K = firstCloseItem();
  // Read after the separation above, since a merged branching need not have a parent link of its
  // own before that.
  ModelItem* P = B->parent(0);
  if (!P) {
    return;
  }
  P->removeChild(B.get());
  B->removeParent(P);
  if (E.get() == K) {
    if (B->isOpenItem() && K) {
      // The branch's bar was merged with this one: it gets a bar of its own again.
      auto* nested = static_cast<OpenItem*>(B.get());
      nested->replaceCloseItem(K, nested->freshCloseItem());
    }
  } else if (E && E->numChildren() == 1) {
    const ModelItemPtr F = E->child(0);
    E->removeChild(F.get());
    F->removeParent(E.get());
  }
  _model->unifyNestedOpenItems(this, true);
}

// Moves from the old bar to the new one what belongs to this branching: the openers ending there
// and the lane ends. If K closes this branching and one around it, the outer one stays with K. The
// bars' children are not touched, so linking them is up to the caller.
void OpenItem::replaceCloseItem(ModelItem* oldItem, const ModelItemPtr& newItem) {
  if (!oldItem || !newItem || !oldItem->isCloseItem() || !newItem->isCloseItem()) {
    return;
  }
  // The openers and lane ends below may give up the last references to the old bar while it is
  // still in use.
  const ModelItemPtr keepOld = oldItem->getPtr();
  CloseItem* K = static_cast<CloseItem*>(oldItem);
  CloseItem* N = static_cast<CloseItem*>(newItem.get());
  // A copy, because removeOpenItem changes the list of K during the loop.
  const std::vector<ModelItem*> openers = K->openItems();
  for (ModelItem* A : openers) {
    OpenItem* open = static_cast<OpenItem*>(A);
    const auto& closes = open->closeItems();
    const bool holdsK = std::find_if(closes.begin(), closes.end(),
                                     [K](const ModelItemPtr& c) { return c.get() == K; }) != closes.end();
    if (liesWithinElement(A, _element.get()) && holdsK) {
      K->removeOpenItem(A);
      open->removeCloseItem(K);
      N->addOpenItem(A);
      open->addCloseItem(newItem);
    }
  }
  std::vector<ModelItem*> moved;
  // The lane ends are collected first for the same reason: removeParent would alter the list being
  // read.
  for (ModelItem* q : K->parents()) {
    if (liesWithinElement(q, _element.get())) {
      moved.push_back(q);
    }
  }
  for (ModelItem* q : moved) {
    K->removeParent(q);
    N->appendParent(q);
    q->replaceChild(K, newItem);
  }
}

// Returns a closing item without links. The branching's first bar is used again if nothing refers
// to it any more: no openers, parents or children, no entry in the list or in the index. It is not
// yet added to the closing items here, which replaceCloseItem does when it moves the openers over.
ModelItemPtr OpenItem::freshCloseItem() {
  const bool unused =
      _ownClose && std::find(_closeItems.begin(), _closeItems.end(), _ownClose) == _closeItems.end() &&
      _ownClose->numParents() == 0 && _ownClose->numChildren() == 0 &&
      static_cast<CloseItem*>(_ownClose.get())->numOpenItems() == 0 && !_model->item(_ownClose->index());
  if (unused) {
    _model->insertItem(_ownClose);
    return _ownClose;
  }
  return _type == ParallelBranchOpen ? ParallelBranchCloseItem::create(_model, _element)
                                     : AlternativeBranchCloseItem::create(_model, _element);
}

void OpenItem::addCloseItem(const ModelItemPtr& item) {
  // A bar merged into one this branching already ends in is listed once.
  if (item && std::find(_closeItems.begin(), _closeItems.end(), item) == _closeItems.end()) {
    _closeItems.push_back(item);
  }
}

void OpenItem::removeCloseItem(ModelItem* item) {
  std::vector<ModelItemPtr> removed;
  for (auto it = _closeItems.begin(); it != _closeItems.end();) {
    if (it->get() == item) {
      removed.push_back(*it);
      it = _closeItems.erase(it);
    } else {
      ++it;
    }
  }
}

ParallelBranchOpenItem::ParallelBranchOpenItem(Model* model, const SFCItemPtr& element)
    : OpenItem(model, ParallelBranchOpen, element) {}

ModelItemPtr ParallelBranchOpenItem::create(Model* model, ModelItem*, const SFCItemPtr& element) {
  const ModelItemPtr item(new ParallelBranchOpenItem(model, element));
  registerItem(model, item);
  return item;
}

AlternativeBranchOpenItem::AlternativeBranchOpenItem(Model* model, const SFCItemPtr& element)
    : OpenItem(model, AlternativeBranchOpen, element) {}

ModelItemPtr AlternativeBranchOpenItem::create(Model* model, ModelItem*, const SFCItemPtr& element, int) {
  const ModelItemPtr item(new AlternativeBranchOpenItem(model, element));
  registerItem(model, item);
  return item;
}

// ---------------------------------------------------------------------------------------------
// CloseItem

CloseItem::CloseItem(Model* model, Type type, const SFCItemPtr& element) : ModelItem(model, type, element) {}

int CloseItem::col() {
  if (_col >= 0) {
    return _col;
  }
  if (_col == Computing) {
    return 0;
  }
  _col = Computing;
  // A bar that no lane leads to yet has no parent to take a column from, so it stands in that of
  // its single opener.
  _col = _parents.empty() && _openItems.size() == 1 ? _openItems.front()->col() : baseCol();
  return _col;
}

// The bar spans from its leftmost to its rightmost parent. A jump is left out unless it is the
// first parent, because the line need not reach a lane that leaves the chart there. Parents in
// columns 0 and 2 and a jump in column 5 give 2.
int CloseItem::drawWidth() {
  bool any = false;
  int low = 0;
  int high = 0;
  for (std::size_t i = 0; i < _parents.size(); ++i) {
    ModelItem* parent = _parents[i];
    if (i > 0 && parent->type() == Jump) {
      continue;
    }
    const int c = parent->col();
    low = any ? std::min(low, c) : c;
    high = any ? std::max(high, c) : c;
    any = true;
  }
  return any ? high - low : 0;
}

// Picks the opener with the greatest row, and the earlier entry on a tie.
ModelItem* CloseItem::lastOpenItem() const {
  ModelItem* result = nullptr;
  int bestRow = -1;
  for (ModelItem* open : _openItems) {
    const int r = open->row();
    if (!result || r > bestRow) {
      result = open;
      bestRow = r;
    }
  }
  return result;
}

// Puts the new opener in place of the old one at this bar and at the bars above it that the old
// one also opened. The search runs breadth first through the parents, visiting each item once even
// where lanes meet again.
void CloseItem::replaceOpenItem(ModelItem* oldItem, ModelItem* newItem) {
  // Searching the list comes first on purpose: a null or foreign old item is turned away before it
  // is dereferenced.
  if (std::find(_openItems.begin(), _openItems.end(), oldItem) == _openItems.end() || !newItem ||
      !oldItem->isOpenItem() || !newItem->isOpenItem()) {
    return;
  }
  OpenItem* O = static_cast<OpenItem*>(oldItem);
  OpenItem* N = static_cast<OpenItem*>(newItem);
  std::set<ModelItem*> visited;
  std::deque<ModelItem*> queue;
  queue.push_back(this);
  visited.insert(this);
  while (!queue.empty()) {
    ModelItem* V = queue.front();
    queue.pop_front();
    if (V->isCloseItem()) {
      CloseItem* close = static_cast<CloseItem*>(V);
      const auto& openers = close->openItems();
      if (std::find(openers.begin(), openers.end(), O) != openers.end()) {
        // Keeps the bar alive between its removal from the old opener's list and its entry in the
        // new one's.
        const ModelItemPtr keep = V->getPtr();
        O->removeCloseItem(V);
        close->removeOpenItem(O);
        N->addCloseItem(keep);
        close->addOpenItem(N);
      }
    }
    // An item whose sole parent is the old opener is the top of a lane, so the search does not
    // climb past the branching there.
    if (V->numParents() == 1 && V->parent(0) == O) {
      continue;
    }
    for (ModelItem* parent : V->parents()) {
      if (visited.insert(parent).second) {
        queue.push_back(parent);
      }
    }
  }
}

// Expects the parents in ascending column order. An equal column goes behind those already there:
// into columns 0, 2, 2 a new 2 is put last and a new 1 second.
void CloseItem::insertParentSorted(ModelItem* item) {
  if (!item) {
    return;
  }
  const int c = item->col();
  for (std::size_t i = 0; i < _parents.size(); ++i) {
    if (_parents[i]->col() > c) {
      _parents.insert(_parents.begin() + static_cast<long>(i), item);
      return;
    }
  }
  _parents.push_back(item);
}

void CloseItem::sortParents() {
  std::vector<std::pair<int, ModelItem*>> keyed;
  for (ModelItem* parent : _parents) {
    keyed.emplace_back(parent->col(), parent);
  }
  // The comparison looks at the column alone, so parents in the same column keep their order.
  // Comparing whole pairs would order them by address.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const std::pair<int, ModelItem*>& a, const std::pair<int, ModelItem*>& b) {
                     return a.first < b.first;
                   });
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    _parents[i] = keyed[i].second;
  }
}

void CloseItem::addOpenItem(ModelItem* item) {
  if (item && std::find(_openItems.begin(), _openItems.end(), item) == _openItems.end()) {
    _openItems.push_back(item);
  }
}

void CloseItem::removeOpenItem(ModelItem* item) {
  _openItems.erase(std::remove(_openItems.begin(), _openItems.end(), item), _openItems.end());
}

ParallelBranchCloseItem::ParallelBranchCloseItem(Model* model, const SFCItemPtr& element)
    : CloseItem(model, ParallelBranchClose, element) {}

ModelItemPtr ParallelBranchCloseItem::create(Model* model, const SFCItemPtr& element) {
  const ModelItemPtr item(new ParallelBranchCloseItem(model, element));
  registerItem(model, item);
  return item;
}

AlternativeBranchCloseItem::AlternativeBranchCloseItem(Model* model, const SFCItemPtr& element)
    : CloseItem(model, AlternativeBranchClose, element) {}

ModelItemPtr AlternativeBranchCloseItem::create(Model* model, const SFCItemPtr& element) {
  const ModelItemPtr item(new AlternativeBranchCloseItem(model, element));
  registerItem(model, item);
  return item;
}

// Directly above an opening parallel, the bar has height 0, so that both can lie in the same row.
int AlternativeBranchCloseItem::height() {
  const ModelItemPtr next = child(0);
  return next && next->type() == ParallelBranchOpen ? 0 : 1;
}

} // namespace model
} // namespace sfc
} // namespace canvo
