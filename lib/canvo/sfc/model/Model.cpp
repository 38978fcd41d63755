/*
 * Mirrors a chart's elements as a graph of items for the views and keeps it in step with edits.
 * _index holds the registered items, _controllerMap the item made for an element; a bar merged
 * into its neighbour leaves the first but stays in the second, so it can be separated again.
 * init() builds the graph from the chart, the insert methods change the chart itself, and removals
 * come back through on_notify() to itemRemoved(). Views follow through dataChanged, and
 * layoutChanged() clears them and announces the reachable graph afresh. _active remembers the
 * active steps across that.
 */
#include "canvo/sfc/model/Model.h"

#include <xercesc/dom/DOM.hpp>

#include <cmath>
#include <vector>

#include <QCoreApplication>
#include <QSettings>
#include <QUndoCommand>
#include <QUndoStack>

#include "canvo/Actions.h"
#include "canvo/project/actions/Action.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCAlternative.h"
#include "morlin/sfc/model/SFCComplex.h"
#include "morlin/sfc/model/SFCJump.h"
#include "morlin/sfc/model/SFCParallel.h"
#include "canvo/sfc/model/NewStep.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tessil/thread/XTime.h"

using namespace XERCES_CPP_NAMESPACE;
using morlin::sfc::SFCItem;
using morlin::sfc::SFCItemPtr;

namespace canvo {
namespace sfc {
namespace model {

namespace {

// An element counts as lying within itself; a null element or ancestor gives false.
bool liesWithin(const SFCItem* element, const SFCItem* ancestor) {
  for (const SFCItem* current = element; current; current = current->getParent()) {
    if (current == ancestor) {
      return true;
    }
  }
  return false;
}

} // namespace

Model::Model(const boost::shared_ptr<morlin::sfc::Model>& chart, project::Project* project)
    : Program(chart, project), _chart(chart) {}

Model::~Model() {
  if (_chart) {
    _chart->deregisterObserverAllRoles(this);
  }
  // The items go before the chart's elements they observe.
  _root.reset();
  _index.clear();
  _controllerMap.clear();
}

ModelPtr Model::create(const boost::shared_ptr<morlin::sfc::Model>& chart, project::Project* project) {
  ModelPtr model(new Model(chart, project));
  model->init();
  return model;
}

ModelPtr Model::create(const boost::shared_ptr<morlin::sfc::Model>& chart, DOMElement*,
                       project::Project* project,
                       const boost::shared_ptr<morlin::gen::session::SerializationIdSession>&) {
  return create(chart, project);
}

// Called by create() once the model is constructed. Registering the two types lets queued
// connections carry them.
void Model::init() {
  qRegisterMetaType<canvo::sfc::model::ModelIndex>();
  qRegisterMetaType<canvo::sfc::model::ModelItemPtr>();
  if (_chart) {
    _chart->registerObserver(morlin::observer::ITEM_REMOVED, this);
    _chart->registerObserver(morlin::observer::ROOT_ITEM_CHANGED, this);
    _chart->registerObserver(morlin::observer::PROTECTION_CHANGED, this);
    const SFCItemPtr root = _chart->getRootItem();
    if (root) {
      // A root set before this model began to observe is delivered by hand; this call is what
      // fills _root.
      on_notify(morlin::observer::ROOT_ITEM_CHANGED, root.get(), tyk::core::variant::Variant());
      if (_root) {
        init_i(root, _root);
      }
    }
  }
  if (project()) {
    connect(project(), &project::Project::modeChanged, this, &Model::on_project_modeChanged,
            Qt::UniqueConnection);
  }
  // Connected last, so the signals sent while the graph is built are not passed on as
  // modelChanged.
  connect(this, &Model::dataChanged, this, &Model::on_data_changed);
}

// Walks one chain of elements and hangs an item for each behind the previous one; item must belong
// to start. At a branching it recurses into the branches, then goes on with what follows the
// branching.
void Model::init_i(const SFCItemPtr& start, ModelItemPtr item) {
  SFCItemPtr element = start;
  while (element && item) {
    if (const auto branching = boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(element)) {
      if (item->isOpenItem()) {
        OpenItem* open = static_cast<OpenItem*>(item.get());
        for (auto it = branching->getStartItemsBegin(); it != branching->getStartItemsEnd(); ++it) {
          const SFCItemPtr branchStart = morlin::sfc::SFCComplex::startItemFromIterator(it);
          if (getControllerItem(branchStart)) {
            // A chart whose links meet again: each element is shown once.
            continue;
          }
          const ModelItemPtr B = open->insertBranch(branchStart, -1, false);
          init_i(branchStart, B);
          if (B && B->isOpenItem()) {
            // Done once the branch is complete, level by level from the inside: with like bars c
            // in b in a, the loop for b merges c into b, then the loop for a merges b into a. So
            // no recursion is needed here.
            unifyNestedOpenItems(B.get(), false);
          }
        }
      }
    }
    element = element->getNext();
    // An element that has its item already was reached by another path; stopping here also ends a
    // chain that loops back.
    if (!element || getControllerItem(element)) {
      return;
    }
    item = item->insertAfter(element);
  }
}

// Lookups.

ModelItemPtr Model::item(const ModelIndex& index) const {
  const auto found = _index.find(index);
  return found == _index.end() ? ModelItemPtr() : found->second;
}

QList<ModelItemPtr> Model::items() const {
  QList<ModelItemPtr> result;
  for (const auto& entry : _index) {
    result.append(entry.second);
  }
  return result;
}

// Follows getPrev() to the head of the chain and compares it with the chart's root, so an element
// cut out of the chart is told apart although its item may still be registered. The set ends the
// walk on a ring of links.
bool Model::isInChart(const SFCItemPtr& element) const {
  if (!element || !_chart) {
    return false;
  }
  std::set<const SFCItem*> seen;
  SFCItemPtr current = element;
  while (current->getPrev() && seen.insert(current.get()).second) {
    current = current->getPrev();
  }
  return current == _chart->getRootItem();
}

ModelItemPtr Model::editableItem(const ModelIndex& index) const {
  const ModelItemPtr found = item(index);
  return found && isInChart(found->getSFCItem()) ? found : ModelItemPtr();
}

// Counts an item once however many parents lead to it: a root, an opening bar, two steps and their
// shared closing bar give 5, though the closing bar is pushed twice.
int Model::numReachableItems() const {
  std::set<ModelItem*> visited;
  std::vector<ModelItem*> stack;
  if (_root) {
    stack.push_back(_root.get());
  }
  while (!stack.empty()) {
    ModelItem* current = stack.back();
    stack.pop_back();
    if (visited.insert(current).second) {
      for (const ModelItemPtr& child : current->children()) {
        stack.push_back(child.get());
      }
    }
  }
  return static_cast<int>(visited.size());
}

ModelItemPtr Model::getControllerItem(const SFCItemPtr& element) const {
  return getControllerItem(element.get());
}

// Also finds bars that were merged away and are no longer in _index; the separating and merging
// methods depend on this.
ModelItemPtr Model::getControllerItem(const SFCItem* element) const {
  if (!element) {
    return ModelItemPtr();
  }
  const auto found = _controllerMap.find(element);
  return found == _controllerMap.end() ? ModelItemPtr() : found->second;
}

// Data.

QVariant Model::data(const ModelIndex& index, int role) const {
  if (index == ModelIndex::null) {
    if (role == NameRole) {
      return tr("Main program");
    }
    if (role == ProtectionRole && _chart) {
      return int(_chart->protection());
    }
    return QVariant();
  }
  const ModelItemPtr found = item(index);
  return found ? found->data(role) : QVariant();
}

void Model::setData(const ModelIndex& index, const QVariant& value, int role) {
  if (role == ActiveRole) {
    // Reaches the registered items of every kind but leaves _active alone; a caller that switches
    // everything off must clear the set itself, as on_project_modeChanged() does.
    if (index == ModelIndex::null) {
      for (const ModelItemPtr& each : items()) {
        each->setData(value, ActiveRole);
        emitDataChanged(each->index(), ActiveRole);
      }
      return;
    }
    // A program may still run while the chart is edited: an index that left the model is ignored.
    const ModelItemPtr found = item(index);
    if (!found || !found->isStep()) {
      return;
    }
    if (value.toBool()) {
      _active.insert(index);
    } else {
      _active.erase(index);
    }
    found->setData(value, ActiveRole);
    emitDataChanged(index, ActiveRole);
    return;
  }
  const ModelItemPtr found = item(index);
  if (!found) {
    return;
  }
  found->setData(value, role);
  emitDataChanged(index, role);
}

void Model::emitDataChanged(const ModelIndex& index, int role) { emit dataChanged(index, role); }

// A name is free when no step holds it or the step at index holds it itself: keeping "A" on step
// "A" passes, giving "A" to another step does not. A refusal is logged as an error, so this is not
// a silent query.
bool Model::isAcceptableStepName(const ModelIndex& index, const QString& name) const {
  bool acceptable = !name.isEmpty() && name != QLatin1String("TERMINATE");
  if (acceptable && _chart) {
    const auto holder = _chart->findSFCSimple(name.toStdString());
    const ModelItemPtr own = item(index);
    acceptable = !holder || (own && own->getSFCItem() == holder);
  }
  if (!acceptable) {
    tessil::Log::singleton() << tessil::Log::Error
                             << QCoreApplication::translate("canvo::sfc::model::Model",
                                                            "The value \"%1\" is not acceptable.")
                                    .arg(name)
                                    .toStdString()
                             << '\n';
  }
  return acceptable;
}

// Editing.

void Model::pushUndoAction(QUndoCommand* command) {
  if (!command) {
    return;
  }
  if (Actions* actions = Actions::singleton()) {
    actions->bindEditActions();
  }
  const int id = command->id();
  // The range test relies on the order of the ids: a command whose id lies outside it, other than
  // SfcSetDataId, is carried out at once and cannot be undone.
  const bool undoable = (id >= project::actions::Action::SfcInsertAlternativeBranchId &&
                         id <= project::actions::Action::SfcRemoveItemId) ||
                        id == project::actions::Action::SfcSetDataId;
  if (undoable && project() && project()->undoStack()) {
    // push() runs redo() and takes ownership, so the command must be neither run nor deleted here.
    project()->undoStack()->push(command);
    return;
  }
  command->redo();
  delete command;
}

// An absent, unreadable, non-finite or negative setting gives 0, as "abc" and "-1" do; a larger
// one is cut at maxTimeSliceSeconds.
double Model::defaultTimeSlice() {
  bool ok = false;
  const double seconds = QSettings().value("Models/SDF/DefaultTimeSlice", 0.0).toDouble(&ok);
  // The chart's file form refuses a negative slice, so a new step never gets one.
  if (!ok || !std::isfinite(seconds) || seconds < 0.0) {
    return 0.0;
  }
  return std::min(seconds, double(morlin::sfc::SFCSimple::maxTimeSliceSeconds));
}

// step and transition are filled just when the item's type suits; otherwise they stay as passed
// in. Nothing goes before an initial step or after a jump.
void Model::insertStepTransition(const ModelItemPtr& item, bool before, SFCItemPtr& step,
                                 SFCItemPtr& transition) {
  if (!item || !_chart) {
    return;
  }
  const ModelItem::Type type = item->type();
  const bool suits =
      before ? (type == ModelItem::Step || type == ModelItem::Transition || type == ModelItem::Jump)
             : (type == ModelItem::InitialStep || type == ModelItem::Step || type == ModelItem::Transition);
  if (!suits) {
    return;
  }
  step = createStep(_chart);
  transition = morlin::sfc::SFCTransition::create(_chart);
  // The const references select the overload that links existing elements; with the plain
  // variables this method would call itself without end.
  const SFCItemPtr& madeStep = step;
  const SFCItemPtr& madeTransition = transition;
  insertStepTransition(item, before, madeStep, madeTransition);
}

void Model::insertStepTransition(const ModelItemPtr& item, bool before, const SFCItemPtr& step,
                                 const SFCItemPtr& transition) {
  if (!item || !step || !transition) {
    return;
  }
  SFCItemPtr S = item->getSFCItem();
  if (!S) {
    return;
  }
  if (before) {
    const bool afterBranching = bool(boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(S->getPrev()));
    if (!afterBranching && item->type() == ModelItem::Transition && S->getPrev()) {
      // In front of a transition the pair goes in front of the step before it.
      S = S->getPrev();
    }
    // In front of a branch's first item the chart makes the new step the branch's first item.
    S->insertBefore(step);
    step->insertAfter(transition);
    return;
  }
  if (item->type() == ModelItem::Transition) {
    S->insertAfter(step);
    step->insertAfter(transition);
    return;
  }
  const SFCItemPtr next = S->getNext();
  // After S1 with T1 behind it, the pair goes behind T1: S1, T1, step, transition. At the end of a
  // chain or before a branching the order turns round: S1, transition, step.
  if (next && !boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(next)) {
    next->insertAfter(step);
    step->insertAfter(transition);
  } else {
    S->insertAfter(transition);
    transition->insertAfter(step);
  }
}

void Model::insertJump(const ModelItemPtr& item, SFCItemPtr& jump, SFCItemPtr& transition,
                       ModelItemPtr& insertPosition) {
  if (!insertPosition || !_chart) {
    return;
  }
  const SFCItemPtr at = insertPosition->getSFCItem();
  if (!at) {
    return;
  }
  transition.reset();
  // A step and a jump need a transition between them; behind other items none is made, and the
  // empty pointer tells the second overload to link the jump directly.
  if (insertPosition->isStep()) {
    transition = morlin::sfc::SFCTransition::create(_chart);
  }
  jump = morlin::sfc::SFCJump::create(_chart, at->getRootStep());
  const SFCItemPtr& madeJump = jump;
  const SFCItemPtr& madeTransition = transition;
  const ModelItemPtr& position = insertPosition;
  insertJump(item, madeJump, madeTransition, position);
}

void Model::insertJump(const ModelItemPtr&, const SFCItemPtr& jump, const SFCItemPtr& transition,
                       const ModelItemPtr& insertPosition) {
  if (!insertPosition || !jump) {
    return;
  }
  const SFCItemPtr at = insertPosition->getSFCItem();
  if (!at) {
    return;
  }
  if (transition) {
    at->insertAfter(transition);
    transition->insertAfter(jump);
  } else {
    at->insertAfter(jump);
  }
}

void Model::layoutChanged() {
  for (const auto& entry : _index) {
    entry.second->resetRowCol();
  }
  // A closing bar's parents were placed by the columns of the last pass, which an edit may have
  // made stale; they are put in column order again so that the graph does not depend on the
  // order of the edits. Columns do not depend on that order.
  for (const auto& entry : _index) {
    if (entry.second->isCloseItem()) {
      static_cast<CloseItem*>(entry.second.get())->sortParents();
    }
  }
  emit clearItems();
  if (_root) {
    std::set<ModelItem*> visited;
    std::vector<ModelItemPtr> stack{_root};
    while (!stack.empty()) {
      const ModelItemPtr current = stack.back();
      stack.pop_back();
      if (!visited.insert(current.get()).second) {
        continue;
      }
      emitDataChanged(current->index(), ItemAddedRole);
      emitDataChanged(current->index(), LayoutChangedRole);
      const auto& children = current->children();
      // Pushed in reverse so that the stack yields them in order: children a, b, c go in as c, b,
      // a, and a comes out first.
      for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!visited.count(it->get())) {
          stack.push_back(*it);
        }
      }
    }
  }
  // Loops over a copy because setData() writes to _active itself. Indexes whose items are gone are
  // ignored there.
  const std::set<ModelIndex> active = _active;
  for (const ModelIndex& index : active) {
    setData(index, true, ActiveRole);
  }
}

// Used by the items.

void Model::insertItem(const ModelItemPtr& item) {
  if (!item || _index.count(item->index())) {
    return;
  }
  // Stored before the signal, so that slots can already look the item up.
  _index[item->index()] = item;
  emitDataChanged(item->index(), ItemAddedRole);
}

void Model::removeItem(ModelItem* item) {
  if (!item) {
    return;
  }
  const auto found = _index.find(item->index());
  if (found == _index.end()) {
    return;
  }
  // Keeps the item alive past the erase, as the map may hold the last reference. The signal goes
  // out while the index can still be looked up; the _controllerMap entry stays.
  const ModelItemPtr keep = found->second;
  emitDataChanged(item->index(), ItemRemovedRole);
  _index.erase(item->index());
}

ModelItemPtr Model::getOrCreateControllerItem(const SFCItemPtr& element, ModelItem* parent) {
  if (!element) {
    return ModelItemPtr();
  }
  if (const ModelItemPtr found = getControllerItem(element)) {
    return found;
  }
  ModelItemPtr result;
  // typeid matches the exact class, so an element of a class derived from these gets no item and
  // an empty pointer comes back.
  const std::type_info& kind = typeid(*element);
  if (kind == typeid(morlin::sfc::SFCSimple)) {
    result = StepItem::create(this, parent, element, 0);
  } else if (kind == typeid(morlin::sfc::SFCTransition)) {
    result = TransitionItem::create(this, parent, element, 0);
  } else if (kind == typeid(morlin::sfc::SFCJump)) {
    result = JumpItem::create(this, parent, element);
  } else if (kind == typeid(morlin::sfc::SFCAlternative) || kind == typeid(morlin::sfc::SFCParallel)) {
    const bool alternative = kind == typeid(morlin::sfc::SFCAlternative);
    result = alternative ? AlternativeBranchOpenItem::create(this, parent, element, 0)
                         : ParallelBranchOpenItem::create(this, parent, element);
    // Both bars of a branching are made together and linked both ways. The element maps to the
    // opening bar; the closing one is found through ownCloseItem().
    const ModelItemPtr close = alternative ? AlternativeBranchCloseItem::create(this, element)
                                           : ParallelBranchCloseItem::create(this, element);
    static_cast<OpenItem*>(result.get())->addCloseItem(close);
    static_cast<OpenItem*>(result.get())->setOwnCloseItem(close);
    static_cast<CloseItem*>(close.get())->addOpenItem(result.get());
  }
  if (result) {
    addControllerItem(element, result);
  }
  return result;
}

void Model::addControllerItem(const SFCItemPtr& element, const ModelItemPtr& item) {
  if (element) {
    _controllerMap[element.get()] = item;
  }
}

// Merges an opening bar into its parent when both are of one type, so nested branchings show one
// bar. The merged bar ends with neither children nor this parent, which is how
// separateNestedOpenItems() recognises it.
void Model::unifyNestedOpenItems(ModelItem* item, bool recursive) {
  if (!item || item->numParents() == 0 || !item->isOpenItem()) {
    return;
  }
  ModelItem* P = item->parent(0);
  if (!P->isOpenItem() || P->type() != item->type()) {
    return;
  }
  const ModelItemPtr keepO = item->getPtr();
  const ModelItemPtr keepP = P->getPtr();
  OpenItem* O = static_cast<OpenItem*>(item);
  OpenItem* outer = static_cast<OpenItem*>(P);
  int p = P->childIndex(O);
  // The children take O's place in order. Take outer children a, O, d with b and c under O, so p =
  // 1: b goes to 1, c to 2, O slides to 3 and is removed later, leaving a, b, c, d.
  while (O->numChildren() > 0) {
    const ModelItemPtr c = O->child(0);
    O->removeChild(c.get());
    if (p < 0) {
      P->appendChild(c);
    } else {
      P->insertChild(p, c);
      ++p;
    }
    c->replaceParent(O, P);
  }
  const std::vector<ModelItemPtr> closes = O->closeItems();
  for (const ModelItemPtr& K : closes) {
    if (!K->isCloseItem()) {
      continue;
    }
    O->removeCloseItem(K.get());
    static_cast<CloseItem*>(K.get())->removeOpenItem(O);
    static_cast<CloseItem*>(K.get())->addOpenItem(P);
    outer->addCloseItem(K);
  }
  removeItem(O);
  O->removeParent(P);
  P->removeChild(O);
  if (recursive) {
    unifyNestedOpenItems(P, true);
  }
}

// Merges a closing bar into a like bar that directly follows it; the openers and parents of K1
// pass to K2.
void Model::unifyNestedCloseItems(ModelItem* item) {
  if (!item || !item->isCloseItem()) {
    return;
  }
  const ModelItemPtr K2 = item->child(0);
  if (!K2 || K2->type() != item->type()) {
    return;
  }
  // The bar of a nested branching whose opening bar is merged into the enclosing one stays
  // apart: it is what lets that branching be separated again when an element comes before it.
  const ModelItemPtr opening = getControllerItem(item->getSFCItem());
  if (opening && opening->isOpenItem() && opening.get() != item && !this->item(opening->index())) {
    return;
  }
  const ModelItemPtr keep = item->getPtr();
  CloseItem* K1 = static_cast<CloseItem*>(item);
  CloseItem* next = static_cast<CloseItem*>(K2.get());
  const std::vector<ModelItem*> openers = K1->openItems();
  for (ModelItem* O : openers) {
    if (!O->isOpenItem()) {
      continue;
    }
    K1->removeOpenItem(O);
    static_cast<OpenItem*>(O)->removeCloseItem(K1);
    static_cast<OpenItem*>(O)->addCloseItem(K2);
    next->addOpenItem(O);
  }
  // The items that ended in K1 end in K2 now, in K1's place among K2's parents. Leaving them
  // with K1 lost them when K2 itself was merged further on, and K1 is no longer registered.
  int i = K2->parentIndex(K1);
  K2->removeParent(K1);
  K1->removeChild(K2.get());
  // With K2's parents a, K1, d and K1's parents b, c, i is 1: b goes to 1 and c to 2, giving a, b,
  // c, d. A parent that K2 has already is not added twice.
  while (K1->numParents() > 0) {
    ModelItem* q = K1->parent(0);
    K1->removeParent(q);
    if (K2->parentIndex(q) < 0) {
      K2->insertParent(i < 0 ? K2->numParents() : i++, q);
    }
    q->replaceChild(K1, K2);
  }
  removeItem(K1);
  unifyNestedCloseItems(K2.get());
}

void Model::separateNestedOpenItems(ModelItem* item) { separateNestedOpenItems(item, nullptr); }

// Undoes unifyNestedOpenItems() for one bar, which returns to its place under the enclosing bar
// and takes back the children and closing bars that lie within its branching. Nothing happens
// unless the bar is merged and the enclosing one is of the same type; outer stands in when the
// element has no parent.
void Model::separateNestedOpenItems(ModelItem* item, ModelItem* outer) {
  if (!item || !item->isOpenItem() || item->numChildren() > 0 || item->numParents() > 0) {
    return;
  }
  const auto C = boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(item->getSFCItem());
  const SFCItem* enclosing = C ? C->getParent() : nullptr;
  if (!enclosing && outer) {
    enclosing = outer->getSFCItem().get();
  }
  if (!C || !enclosing) {
    return;
  }
  const auto E = dynamic_cast<const morlin::sfc::SFCComplex*>(enclosing);
  const ModelItemPtr outerPtr = getControllerItem(enclosing);
  if (!E || !outerPtr || outerPtr->type() != item->type() || outerPtr.get() == item) {
    return;
  }
  OpenItem* O = static_cast<OpenItem*>(outerPtr.get());
  // The enclosing bar may be merged as well; it has to be put back first, or it has no children to
  // hand over.
  if (O->numChildren() == 0) {
    separateNestedOpenItems(O);
  }
  SFCItemPtr s = C->getStartItem(0);
  // Goes down to the first plain element, because the children of merged bars hang directly under
  // the outer bar.
  while (const auto nested = boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(s)) {
    s = nested->getStartItem(0);
  }
  const ModelItemPtr sItem = getControllerItem(s);
  int p = sItem ? O->childIndex(sItem.get()) : -1;
  if (p < 0) {
    // Where the bar goes back among the outer bar's children. A branching that is (for the
    // moment) the only branch, or no branch any more, of the enclosing one just goes last.
    const int b = E->getBranchIndex(C);
    // With four branches, index 0 goes to the front, index 3 to the end, and index 1 or 2 in front
    // of the first element of the branch after it.
    if (b < 0) {
      p = -1;
    } else if (b == 0) {
      p = 0;
    } else if (b == int(E->getNumBranches()) - 1) {
      p = -1;
    } else {
      SFCItemPtr s2 = E->getStartItem(static_cast<unsigned>(b + 1));
      while (const auto nested = boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(s2)) {
        s2 = nested->getStartItem(0);
      }
      const ModelItemPtr s2Item = getControllerItem(s2);
      p = s2Item ? O->childIndex(s2Item.get()) : -1;
    }
  }
  std::vector<ModelItemPtr> L;
  for (const ModelItemPtr& K : O->closeItems()) {
    if (K->isCloseItem() && liesWithin(K->getSFCItem().get(), C.get())) {
      L.push_back(K);
    }
  }
  if (L.empty()) {
    return;
  }
  const ModelItemPtr X = item->getPtr();
  insertItem(X);
  for (const ModelItemPtr& K : L) {
    static_cast<CloseItem*>(K.get())->replaceOpenItem(O, X.get());
  }
  const std::vector<ModelItemPtr> children = O->children();
  for (const ModelItemPtr& c : children) {
    if (liesWithin(c->getSFCItem().get(), C.get())) {
      O->removeChild(c.get());
      X->appendChild(c);
      c->replaceParent(O, X.get());
    }
  }
  // p was taken before the children moved out and still fits: from a, b, c, d with b and c moved
  // to X, p = 1 puts X between a and d.
  if (p < 0) {
    O->appendChild(X);
  } else {
    O->insertChild(p, X);
  }
  X->appendParent(O);
}

// Takes the item of a removed element out of the graph and joins its neighbours, Z before it and A
// after it. Merged bars are separated first so that X has its own place, and merged again at the
// end.
void Model::itemRemoved(const SFCItemPtr& element) {
  const ModelItemPtr X = getControllerItem(element);
  if (!X) {
    return;
  }
  separateNestedOpenItems(X.get());
  // Branches that begin with a branching of their own are set apart too; remembered holds the
  // start items to merge back.
  std::vector<ModelItemPtr> remembered;
  if (const auto branching = boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(element)) {
    for (auto it = branching->getStartItemsBegin(); it != branching->getStartItemsEnd(); ++it) {
      if (const ModelItemPtr start = getControllerItem(morlin::sfc::SFCComplex::startItemFromIterator(it))) {
        remembered.push_back(start);
        separateNestedOpenItems(start.get());
      }
    }
  }
  ModelItem* Zraw = X->parent(0);
  if (!Zraw) {
    return;
  }
  const ModelItemPtr Z = Zraw->getPtr();
  const ModelItemPtr A = X->child(0);
  X->removeParent(Z.get());
  if (!X->isOpenItem()) {
    if (!A) {
      Z->removeChild(X.get());
    } else if (Z->isCloseItem() && A->isCloseItem() && Z->type() == A->type()) {
      // Merging Z into A moves Z's parents into Z's place among A's; a bar that stays apart
      // keeps them.
      Z->replaceChild(X.get(), A);
      A->replaceParent(X.get(), Z.get());
      unifyNestedCloseItems(Z.get());
      X->removeChild(A.get());
    } else if (Z->isOpenItem() && A->isOpenItem() && Z->type() == A->type() && !_removeSequence) {
      // A must have Z as its parent before the merge, which looks there for the outer bar. While
      // _removeSequence is set, the two bars are linked but not merged.
      Z->replaceChild(X.get(), A);
      A->replaceParent(X.get(), Z.get());
      unifyNestedOpenItems(A.get(), true);
      X->removeChild(A.get());
    } else {
      Z->replaceChild(X.get(), A);
      A->replaceParent(X.get(), Z.get());
      X->removeChild(A.get());
    }
  } else {
    OpenItem* open = static_cast<OpenItem*>(X.get());
    ModelItem* Kraw = open->ownCloseItem();
    if (!Kraw) {
      Kraw = open->firstCloseItem();
    }
    if (!Kraw) {
      Z->removeChild(X.get());
    } else {
      const ModelItemPtr K = Kraw->getPtr();
      CloseItem* close = static_cast<CloseItem*>(Kraw);
      if (close->numOpenItems() >= 2 && K->getSFCItem() != element) {
        // The bar was shared with an enclosing branching, which keeps it.
        const ModelItemPtr NK = open->freshCloseItem();
        open->replaceCloseItem(Kraw, NK);
        close->insertParentSorted(Z.get());
        Z->replaceChild(X.get(), K);
      } else {
        // The chain Z, X, K, F becomes Z, F; the branches under X are no longer reached from Z.
        const ModelItemPtr F = K->child(0);
        if (F) {
          Z->replaceChild(X.get(), F);
          F->replaceParent(Kraw, Z.get());
        } else {
          Z->removeChild(X.get());
        }
        K->clearChildren();
        removeItem(Kraw);
      }
    }
  }
  // Z may be an enclosing bar that was separated above, so it is merged back into its own.
  unifyNestedOpenItems(Z.get(), true);
  for (const ModelItemPtr& start : remembered) {
    unifyNestedOpenItems(start.get(), true);
  }
  // Last, since the merges above may still work on X. Its _controllerMap entry stays, so
  // getOrCreateControllerItem() finds the same item if the element returns.
  removeItem(X.get());
}

// Writes just a reference to the chart, its id from the session, not its elements. Without a
// session the id is empty, and md:active is written only when active is true.
void Model::toXml(DOMElement* parent,
                  const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session,
                  bool active) {
  if (!parent) {
    return;
  }
  const util::XmlString ns("http://vantel.invalid/schema/model");
  DOMElement* const sfc = parent->getOwnerDocument()->createElementNS(ns, util::XmlString("md:sfc"));
  const std::string id = session ? session->getSFCModelId(_chart.get()) : std::string();
  sfc->setAttributeNS(ns, util::XmlString("md:sfcmodel"), util::XmlString(id));
  if (active) {
    sfc->setAttributeNS(ns, util::XmlString("md:active"), util::XmlString("true"));
  }
  parent->appendChild(sfc);
}

void Model::on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                      const tyk::core::variant::Variant& value) {
  switch (role) {
  case morlin::observer::PROTECTION_CHANGED:
    emitDataChanged(ModelIndex::null, ProtectionRole);
    break;
  case morlin::observer::ROOT_ITEM_CHANGED: {
    // Here the source is the new root itself. Just its own item is made; init() builds the rest of
    // the graph.
    const SFCItem* element = dynamic_cast<const SFCItem*>(source);
    if (!element) {
      break;
    }
    const SFCItemPtr shared = boost::const_pointer_cast<SFCItem>(element->getPtr());
    _root = StepItem::create(this, shared);
    addControllerItem(shared, _root);
    break;
  }
  case morlin::observer::ITEM_REMOVED: {
    bool ok = false;
    // The removed element travels in the value, not in the source; a value of another type is
    // ignored.
    const SFCItemPtr removed = value.get<SFCItemPtr>(&ok);
    if (ok && removed) {
      itemRemoved(removed);
    }
    break;
  }
  default:
    break;
  }
}

void Model::on_project_modeChanged(canvo::project::Project::Mode_t mode) {
  if (mode == project::Project::EditMode) {
    // Cleared as well, or the next layoutChanged() would switch the steps on again.
    _active.clear();
    setData(ModelIndex::null, false, ActiveRole);
  }
}

void Model::on_data_changed(canvo::sfc::model::ModelIndex index, int role) {
  emit modelChanged(this, index, role);
}

void Model::on_raiseSDFView(canvo::sfc::model::ModelIndex index) {
  const ModelItemPtr found = item(index);
  if (!found || !found->isStep()) {
    return;
  }
  emit raiseSDFView(found);
  const auto step = boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(found->getSFCItem());
  if (step && step->getSDFModel()) {
    // The activity has not changed here; the signal makes listeners read it again now that a view
    // has been asked for.
    emitDataChanged(index, ActiveRole);
  }
}

void Model::on_newSDFRequested(canvo::sfc::model::ModelIndex index) {
  const ModelItemPtr found = item(index);
  if (found && found->isStep()) {
    emit newSDFRequested(found);
  }
}

} // namespace model
} // namespace sfc
} // namespace canvo
