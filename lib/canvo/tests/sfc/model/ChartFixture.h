/*
 * Builds small charts by hand, wraps them in the editor's model and turns either into text for
 * comparison. Elements are made on the chart from SetUp and linked by sequence() and branch();
 * just what hangs on the root item shows up in the snapshots. makeModel() comes after the building
 * and before itemOf(), indexOf(), role() and modelSnapshot(), which use the model. chartSnapshot()
 * reads the chart alone and also works without it.
 */
#ifndef CANVO_TESTS_SFC_MODEL_CHARTFIXTURE_H
#define CANVO_TESTS_SFC_MODEL_CHARTFIXTURE_H

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "canvo/project/Project.h"
#include "canvo/sfc/model/Model.h"
#include "morlin/model/Project.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCAlternative.h"
#include "morlin/sfc/model/SFCJump.h"
#include "morlin/sfc/model/SFCParallel.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"
#include "tessil/XmlString.h"
#include "tessil/thread/XTime.h"

namespace charttest {

using canvo::sfc::model::ModelIndex;
using canvo::sfc::model::ModelItemPtr;
using morlin::sfc::SFCItemPtr;

/// A plain editor project and a chart of its own, built element by element before the editor
/// model is made (as a loaded chart is), then wrapped by the chart editor model.
class ChartTest : public ::testing::Test {
public:
  void SetUp() override {
    project.createPlainProject();
    project.setMode(canvo::project::Project::EditMode);
    chart = morlin::sfc::Model::create(project.morlinProject().get());
  }
  // Drops the fixture's hold on the model while the chart and the project it was made from still
  // exist.
  void TearDown() override { model.reset(); }

  SFCItemPtr step(const std::string& name) {
    const auto made = morlin::sfc::SFCSimple::create(chart, util::XTime(0.5));
    made->setName(util::XmlString(name));
    return made;
  }
  SFCItemPtr transition(const std::string& condition = "true") {
    const auto made = morlin::sfc::SFCTransition::create(chart);
    made->setExprStr(util::XmlString(condition));
    return made;
  }
  SFCItemPtr alternative() { return morlin::sfc::SFCAlternative::create(chart); }
  SFCItemPtr parallel() { return morlin::sfc::SFCParallel::create(chart); }
  // The destination is passed in, so it has to be made before the jump.
  SFCItemPtr jump(const SFCItemPtr& destination) { return morlin::sfc::SFCJump::create(chart, destination); }

  /// Makes the first item the chart's root and links the others behind it.
  SFCItemPtr sequence(const std::vector<SFCItemPtr>& items, bool root = false) {
    // The list must not be empty, as its first and last items are used unchecked. The root is set
    // on request only, so branches and later pieces leave it alone.
    if (root) {
      chart->setRootItem(items.front());
    }
    // Items a, b, c are linked as a to b, then b to c, and c is returned so that more can be put
    // behind it. A single item links nothing.
    for (std::size_t i = 1; i < items.size(); ++i) {
      items[i - 1]->insertAfter(items[i]);
    }
    return items.back();
  }
  /// Adds a branch made of the items to the branching.
  void branch(const SFCItemPtr& branching, const std::vector<SFCItemPtr>& items) {
    // The branching must come from alternative() or parallel(), or the cast gives null. It is
    // handed the first item only; the others follow through their links.
    boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(branching)->appendBranch(items.front());
    sequence(items);
  }
  void makeModel() { model = canvo::sfc::model::Model::create(chart, &project); }

  ModelItemPtr itemOf(const SFCItemPtr& element) const { return model->getControllerItem(element); }
  ModelIndex indexOf(const SFCItemPtr& element) const {
    const ModelItemPtr item = itemOf(element);
    // An element without an item in the model gives the null index.
    return item ? item->index() : ModelIndex::null;
  }
  int role(const SFCItemPtr& element, int which) const {
    // A value that is missing or not a number also reads as 0, so an expected 0 does not prove
    // that the role was set.
    return model->data(indexOf(element), which).toInt();
  }

  /// The graph as the layout pass announces it: per reachable item its index, type, parents,
  /// children, row, column and draw sizes.
  std::string modelSnapshot() const {
    std::string out;
    if (!model->rootItem()) {
      return out;
    }
    std::set<canvo::sfc::model::ModelItem*> seen;
    std::vector<ModelItemPtr> stack{model->rootItem()};
    while (!stack.empty()) {
      const ModelItemPtr item = stack.back();
      stack.pop_back();
      // An item with several parents is put on the stack by each of them; it is written the first
      // time only, which also ends any cycle.
      if (!seen.insert(item.get()).second) {
        continue;
      }
      out += item->index().toString() + ":" + std::to_string(item->type()) + " p[";
      for (auto* parent : item->parents()) {
        out += parent->index().toString() + ",";
      }
      out += "] c[";
      for (const auto& child : item->children()) {
        out += child->index().toString() + ",";
      }
      const auto index = item->index();
      // Row 2, column 0, width 1 and height 3 end the line with "r2 c0 w1 h3".
      out += "] r" + std::to_string(model->data(index, canvo::sfc::model::RowRole).toInt()) + " c" +
             std::to_string(model->data(index, canvo::sfc::model::ColumnRole).toInt()) + " w" +
             std::to_string(model->data(index, canvo::sfc::model::DrawWidthRole).toInt()) + " h" +
             std::to_string(model->data(index, canvo::sfc::model::DrawHeightRole).toInt()) + "\n";
      // Pushed in reverse because the stack hands out the last one first: of children A and B, A
      // is written before B.
      for (auto it = item->children().rbegin(); it != item->children().rend(); ++it) {
        stack.push_back(*it);
      }
    }
    return out;
  }

  /// The chart's elements depth first with their links, names, conditions, slices and jump
  /// destinations, each element named by its address so that identity counts.
  std::string chartSnapshot() const {
    std::string out;
    walk(chart->getRootItem(), out, 0);
    return out;
  }

  // Declared before the chart and the model, so it is destroyed after them; both are made with a
  // plain pointer into it.
  canvo::project::Project project;
  boost::shared_ptr<morlin::sfc::Model> chart;
  canvo::sfc::model::ModelPtr model;

private:
  // Addresses change from run to run, so snapshots can be compared only within one test and never
  // with a stored text.
  static std::string id(const void* p) { return std::to_string(reinterpret_cast<std::uintptr_t>(p)); }
  // Follows the links in a loop and calls itself only for branches. Jump destinations are printed
  // but not entered, so a jump back to an earlier step does not make it run forever.
  void walk(SFCItemPtr item, std::string& out, int depth) const {
    for (; item; item = item->getNext()) {
      out += std::string(std::size_t(depth), ' ') + id(item.get());
      if (const auto s = boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(item)) {
        // std::to_string writes six decimals, so a slice of 0.5 seconds appears as 0.500000.
        out += " step " + s->getName().toStdString() + " " + std::to_string(s->getTimeSlice().toSeconds()) +
               " " + s->getSDFName().toStdString();
      } else if (const auto t = boost::dynamic_pointer_cast<morlin::sfc::SFCTransition>(item)) {
        out += " transition " + t->getExprStr().toStdString();
      } else if (const auto j = boost::dynamic_pointer_cast<morlin::sfc::SFCJump>(item)) {
        out += " jump " + id(j->getJumpDestination().get());
      } else if (const auto c = boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(item)) {
        out += std::string(boost::dynamic_pointer_cast<morlin::sfc::SFCParallel>(item) ? " parallel"
                                                                                       : " alternative");
        // The line ends here because the branches come below it; the continue then skips the line
        // end at the bottom of the loop. For a branching at depth 0, "branch" is indented by one
        // space and the branch's items by two.
        out += "\n";
        for (auto it = c->getStartItemsBegin(); it != c->getStartItemsEnd(); ++it) {
          out += std::string(std::size_t(depth + 1), ' ') + "branch\n";
          walk(*it, out, depth + 2);
        }
        continue;
      }
      out += "\n";
    }
  }
};

} // namespace charttest

#endif
