// The chart editor's commands: the first byte chooses a chart from a small set of shapes, each
// following pair of bytes a command with its side and a selection among the laid-out items (or an
// undo or a redo). A command is applied only when its admission test allows it. After every step
// the item graph must be consistent and every element the chart reaches must have its item in the
// model; undoing everything must give the first chart back with the very same elements.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <QUndoStack>

#include <boost/filesystem/path.hpp>

#include "FuzzQtApplication.h"
#include "FuzzSetup.h"
#include "canvo/project/Project.h"
#include "canvo/sfc/model/Model.h"
#include "canvo/sfc/model/actions/InsertBranch.h"
#include "canvo/sfc/model/actions/InsertJump.h"
#include "canvo/sfc/model/actions/InsertStepTransition.h"
#include "canvo/sfc/model/actions/RemoveItem.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCAlternative.h"
#include "morlin/sfc/model/SFCJump.h"
#include "morlin/sfc/model/SFCParallel.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"

using morlin::sfc::SFCItemPtr;
using namespace canvo::sfc::model;
using namespace canvo::sfc::model::actions;

namespace {

// Builds the starting chart of one input. The field chart must be set before any other member is
// used, since every element is created in it; step() gives each step the time 0.01.
struct Builder {
  boost::shared_ptr<morlin::sfc::Model> chart;
  SFCItemPtr step() { return morlin::sfc::SFCSimple::create(chart, util::XTime(0.01)); }
  SFCItemPtr transition() { return morlin::sfc::SFCTransition::create(chart); }
  // Links the items in list order, each earlier item taking the next one behind it. The first item
  // should already hang in the chart or be hung in by the caller, as nothing here attaches it; a
  // list of one item changes nothing.
  void chain(const std::vector<SFCItemPtr>& items) {
    for (std::size_t i = 1; i < items.size(); ++i) {
      items[i - 1]->insertAfter(items[i]);
    }
  }
  // The first item opens the new branch and the rest are chained behind it. The list must not be
  // empty, and the branching item must be an SFCComplex, because the cast result is used without a
  // test.
  void branch(const SFCItemPtr& branching, const std::vector<SFCItemPtr>& items) {
    boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(branching)->appendBranch(items.front());
    chain(items);
  }
  /// One of a few charts with steps, transitions, both kinds of branching and jumps.
  void build(unsigned shape) {
    // The shape modulo 4 decides how far the chart grows. 0 stops after step, transition, step; 1
    // adds an alternative with two plain branches and a step; 2 goes on to a parallel and a
    // closing jump; 3 is like 2, but the first branch of the alternative holds a second
    // alternative.
    const SFCItemPtr s0 = step();
    chart->setRootItem(s0);
    const SFCItemPtr t0 = transition(), s1 = step();
    chain({s0, t0, s1});
    if (shape % 4 == 0) {
      return;
    }
    const SFCItemPtr t1 = transition(), A = morlin::sfc::SFCAlternative::create(chart), s2 = step();
    chain({s1, t1, A, s2});
    if (shape % 4 == 3) {
      const SFCItemPtr A2 = morlin::sfc::SFCAlternative::create(chart);
      branch(A, {A2});
      branch(A2, {transition(), step(), transition()});
      branch(A2, {transition(), step(), transition()});
    } else {
      branch(A, {transition(), step(), transition()});
    }
    branch(A, {transition(), step(), transition()});
    if (shape % 4 == 1) {
      return;
    }
    const SFCItemPtr t2 = transition(), P = morlin::sfc::SFCParallel::create(chart), t3 = transition();
    chain({s2, t2, P, t3});
    const SFCItemPtr p1 = step(), tp = transition(), p2 = step(), tj = transition();
    // This branch loops on itself: its last element jumps back to its own first step, p1, so a
    // jump target inside a parallel branch occurs as well.
    branch(P, {p1, tp, p2, tj, morlin::sfc::SFCJump::create(chart, p1)});
    branch(P, {step()});
    branch(P, {step(), transition(), step()});
    // The main line ends in a jump to the initial step, which makes the whole chart a cycle.
    chain({t3, step(), transition(), morlin::sfc::SFCJump::create(chart, s0)});
  }
};

// Writes a chain as text made of the elements' addresses, with a jump's target after ">" and each
// branch in brackets by recursion. Two equal texts therefore mean the same objects in the same
// order, not merely charts of the same form. The set of seen elements ends the walk if a chain
// comes back to itself.
std::string snapshot(const SFCItemPtr& start) {
  std::string out;
  std::set<const morlin::sfc::SFCItem*> seen;
  for (SFCItemPtr item = start; item && seen.insert(item.get()).second; item = item->getNext()) {
    out += std::to_string(reinterpret_cast<std::uintptr_t>(item.get()));
    if (const auto jump = boost::dynamic_pointer_cast<morlin::sfc::SFCJump>(item)) {
      out += ">" + std::to_string(reinterpret_cast<std::uintptr_t>(jump->getJumpDestination().get()));
    }
    if (const auto complex = boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(item)) {
      for (auto it = complex->getStartItemsBegin(); it != complex->getStartItemsEnd(); ++it) {
        out += "(" + snapshot(*it) + ")";
      }
    }
    out += " ";
  }
  return out;
}

/// The items reached from the initial step's item through children.
std::set<ModelItem*> reachable(const Model& model) {
  // An item can be the child of several parents, so the set keeps its children from being pushed
  // again and ends the walk on a cycle.
  std::set<ModelItem*> reached;
  std::vector<ModelItem*> stack;
  if (model.rootItem()) {
    stack.push_back(model.rootItem().get());
  }
  while (!stack.empty()) {
    ModelItem* item = stack.back();
    stack.pop_back();
    if (reached.insert(item).second) {
      for (const auto& child : item->children()) {
        stack.push_back(child.get());
      }
    }
  }
  return reached;
}

// Compares the chart with the item graph from both sides: first from the chart's elements to their
// items, then over all items of the model, and last along the child links from the root item. The
// first violation is reported through fuzz::fail.
void check(const Model& model) {
  const std::set<ModelItem*> reachedItems = reachable(model);
  std::vector<morlin::sfc::SFCSimplePtr> steps;
  const auto root = model.getModel()->getRootItem();
  // Holds the starts of chains still to be walked. The inner loop follows one chain to its end
  // while the branches of each complex element are put here for later; one seen set serves all
  // chains, so no element is checked twice.
  std::vector<SFCItemPtr> pending{root};
  std::set<const morlin::sfc::SFCItem*> seen;
  while (!pending.empty()) {
    SFCItemPtr item = pending.back();
    pending.pop_back();
    for (; item && seen.insert(item.get()).second; item = item->getNext()) {
      const ModelItemPtr controller = model.getControllerItem(item);
      if (!controller) {
        fuzz::fail("a chart element has no item");
      }
      // Opening items are exempt from this test and the next one; for them only the existence of a
      // controller item is required here.
      if (!controller->isOpenItem() && !model.item(controller->index())) {
        fuzz::fail("the item of a chart element is not in the model");
      }
      if (!controller->isOpenItem() && !reachedItems.count(controller.get())) {
        fuzz::fail("the item of a chart element is not reached from the initial step");
      }
      if (const auto complex = boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(item)) {
        for (auto it = complex->getStartItemsBegin(); it != complex->getStartItemsEnd(); ++it) {
          pending.push_back(*it);
        }
      }
    }
  }
  for (const auto& item : model.items()) {
    if (!item->isOpenItem() && item->numChildren() > 1) {
      fuzz::fail("an item other than an opening bar has more than one child");
    }
    // Links are stored at both ends, so each is looked up from the other side: a child must find
    // this item among its parents, and below, a parent must find it among its children.
    for (const auto& child : item->children()) {
      if (child->parentIndex(item.get()) < 0) {
        fuzz::fail("a child does not know its parent");
      }
    }
    for (auto* parent : item->parents()) {
      if (parent->childIndex(item.get()) < 0) {
        fuzz::fail("a parent does not know its child");
      }
    }
    // The values are dropped; the calls are there to run the computation of the layout roles on
    // the graph as it now stands.
    item->data(RowRole);
    item->data(ColumnRole);
    item->data(DrawWidthRole);
  }
  if (model.rootItem() && model.rootItem()->numParents() != 0) {
    fuzz::fail("the root item has a parent");
  }
  // Every other item the root reaches has a parent; a transition has exactly one.
  std::vector<ModelItem*> stack;
  // Second walk from the root, needed because the loop above covers just what model.items() lists
  // and would miss an item that is linked to but no longer listed.
  std::set<ModelItem*> reached;
  if (model.rootItem()) {
    stack.push_back(model.rootItem().get());
  }
  while (!stack.empty()) {
    ModelItem* item = stack.back();
    stack.pop_back();
    if (!reached.insert(item).second) {
      continue;
    }
    if (item != model.rootItem().get() && item->numParents() == 0) {
      fuzz::fail("a reachable item has no parent");
    }
    if (item->type() == ModelItem::Transition && item->numParents() != 1) {
      fuzz::fail("a transition has more than one parent");
    }
    // What the chart reaches links only to items of the model: an item left behind by a removal
    // or a merge would be drawn or edited no more.
    for (const auto& child : item->children()) {
      // Compares the objects themselves: a different item found under the same index counts as a
      // failure too.
      if (model.item(child->index()) != child) {
        fuzz::fail("a reachable item links to a child that is not in the model");
      }
    }
    for (auto* parent : item->parents()) {
      if (model.item(parent->index()).get() != parent) {
        fuzz::fail("a reachable item links to a parent that is not in the model");
      }
    }
    if (item->isOpenItem()) {
      // The cast below relies on the isOpenItem() test. Each closing item may be listed once and
      // must be the very object the model holds under its index.
      std::set<const ModelItem*> closes;
      for (const auto& close : static_cast<const OpenItem*>(item)->closeItems()) {
        if (!closes.insert(close.get()).second) {
          fuzz::fail("an opening item lists a closing item twice");
        }
        if (model.item(close->index()) != close) {
          fuzz::fail("an opening item ends in a closing item that is not in the model");
        }
      }
    }
    for (const auto& child : item->children()) {
      stack.push_back(child.get());
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Set up on the first input and kept for the whole process, as the application object and the
  // type registry are needed by every input. The empty log receiver swallows the messages it is
  // given.
  static canvo::project::Project* project = [] {
    fuzz::qtApplication();
    fuzz::FuzzSetup::instance();
    util::DeprecatedTypeMap::init();
    morlin::model::TypeRegistry::loadTypes(boost::filesystem::path(VANTEL_CONFIG_DIR) / "types.xml");
    tessil::Log::registerReceiver([](tessil::Log::LogMessageVerbosity, const std::string&) {},
                                  tessil::Log::VerbosityAlways);
    auto* made = new canvo::project::Project;
    made->createPlainProject();
    made->setMode(canvo::project::Project::EditMode);
    return made;
  }();
  if (size < 1) {
    return 0;
  }
  // The project outlives the single input, so its undo stack must start empty; otherwise the undo
  // steps below could reach commands made for another model.
  project->undoStack()->clear();
  Builder builder;
  builder.chart = morlin::sfc::Model::create(project->morlinProject().get());
  builder.build(data[0]);
  const ModelPtr model = Model::create(builder.chart, project);
  model->layoutChanged();
  // Taken before the first command, as the state that undoing everything has to restore.
  const std::string first = snapshot(builder.chart->getRootItem());
  // Each round needs two bytes, so a single byte left at the end is ignored: with 4 bytes, only
  // bytes 1 and 2 form a command. The bound of 64 allows at most 32 rounds.
  for (std::size_t i = 1; i + 1 < size && i < 64; i += 2) {
    const unsigned op = data[i] % 12;
    QList<ModelItemPtr> items;
    // Collected anew in each round, because the previous command may have added or removed items.
    for (const auto& item : model->items()) {
      items.append(item);
    }
    // Items that lessThan does not separate are ordered by index, so that the same input bytes
    // pick the same items whatever order items() delivers.
    std::sort(items.begin(), items.end(), [](const ModelItemPtr& a, const ModelItemPtr& b) {
      return ModelItem::lessThan(a.get(), b.get()) ||
             (!ModelItem::lessThan(b.get(), a.get()) && a->index() < b->index());
    });
    QList<ModelIndex> selection;
    if (!items.isEmpty()) {
      // One byte picks both positions. With 12 items and the byte 100, a is 100 % 12 = 4 and b is
      // 14 % 12 = 2, so item 2 is selected first and, for the branch commands 2 to 5, item 4 after
      // it. If a equals b, the selection stays at one item.
      const int a = data[i + 1] % items.size();
      const int b = (data[i + 1] / 7) % items.size();
      selection.append(items[std::min(a, b)]->index());
      if (op >= 2 && op <= 5 && a != b) {
        selection.append(items[std::max(a, b)]->index());
      }
    }
    QUndoCommand* command = nullptr;
    switch (op) {
    case 0:
    case 1:
      if (InsertStepTransition::isActionAllowed(model.get(), selection, int(op))) {
        command = new InsertStepTransition(model.get(), selection, int(op));
      }
      break;
    case 2:
    case 3:
      if (InsertAlternativeBranch::isActionAllowed(model.get(), selection)) {
        command = new InsertAlternativeBranch(model.get(), selection, int(op - 2));
      }
      break;
    case 4:
    case 5:
      if (InsertParallelBranch::isActionAllowed(model.get(), selection)) {
        command = new InsertParallelBranch(model.get(), selection, int(op - 4));
      }
      break;
    case 6:
      if (InsertJump::isActionAllowed(model.get(), selection)) {
        command = new InsertJump(model.get(), selection);
      }
      break;
    case 7:
    case 8:
      // The admission test and the command must get the same flag, or the test would admit a
      // different removal from the one carried out.
      if (RemoveItem::isActionAllowed(model.get(), selection, op == 8)) {
        command = new RemoveItem(model.get(), selection, op == 8);
      }
      break;
    case 9:
    case 10:
      // QUndoStack does nothing when there is no command to undo, and likewise for the redo below,
      // so neither needs a test first.
      project->undoStack()->undo();
      break;
    default:
      project->undoStack()->redo();
      break;
    }
    if (command) {
      model->pushUndoAction(command);
    }
    // Runs after refused commands, undos and redos too, so a fault shows at the step that caused
    // it.
    check(*model);
  }
  // Checks every intermediate state on the way back, not just the first chart.
  while (project->undoStack()->canUndo()) {
    project->undoStack()->undo();
    check(*model);
  }
  check(*model);
  if (snapshot(builder.chart->getRootItem()) != first) {
    fuzz::fail("undoing every command does not give the first chart back");
  }
  // The commands were built with a plain pointer to the model, which is released on return, so
  // they are dropped while it still exists.
  project->undoStack()->clear();
  return 0;
}
