// The grid layout of charts read from hand-written project files: rows, columns and draw sizes of
// the steps, of the transitions in front of them and of the branching bars.
#include <string>
#include <vector>

#include <QFileInfo>

#include <gtest/gtest.h>

#include "canvo/project/Project.h"
#include "canvo/sfc/model/Model.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCSimple.h"

using namespace canvo::sfc::model;
using morlin::sfc::SFCItemPtr;

namespace {

enum What { Self, TransitionBefore, OpenBar, CloseBar };

struct LayoutCell {
  const char* step;
  What what;
  int row, col, drawWidth, drawHeight;
};

struct LayoutFile {
  const char* name;
  const char* file;
  std::vector<LayoutCell> cells;
};

class LayoutFileTest : public ::testing::TestWithParam<LayoutFile> {};

/// The item for a cell: the named step, the transition in front of it, or the opening or closing
/// bar of the branching whose branch it lies in (counting enclosing branchings from inside).
ModelItemPtr itemFor(const Model& model, const SFCItemPtr& step, What what) {
  switch (what) {
  case Self:
    return model.getControllerItem(step);
  case TransitionBefore:
    return model.getControllerItem(step->getPrev());
  case OpenBar:
  case CloseBar: {
    const morlin::sfc::SFCItem* branching = step->getParent();
    const ModelItemPtr open = model.getControllerItem(branching);
    if (what == OpenBar || !open) {
      return open;
    }
    ModelItem* close = static_cast<OpenItem*>(open.get())->firstCloseItem();
    return close ? close->getPtr() : ModelItemPtr();
  }
  }
  return ModelItemPtr();
}

TEST_P(LayoutFileTest, CellsAndDrawSizes) {
  canvo::project::Project project;
  ASSERT_TRUE(project.createExistingProject(QFileInfo(QStringLiteral(CHART_FIXTURES "/") + GetParam().file)));
  const ModelPtr model = project.sfcModel();
  ASSERT_TRUE(model);
  model->layoutChanged();
  for (const LayoutCell& cell : GetParam().cells) {
    SCOPED_TRACE(std::string(cell.step) + " " + std::to_string(cell.what));
    const SFCItemPtr step = model->getModel()->findSFCSimple(cell.step);
    ASSERT_TRUE(step);
    const ModelItemPtr item = itemFor(*model, step, cell.what);
    ASSERT_TRUE(item);
    EXPECT_EQ(cell.row, model->data(item->index(), RowRole).toInt());
    EXPECT_EQ(cell.col, model->data(item->index(), ColumnRole).toInt());
    EXPECT_EQ(cell.drawWidth, model->data(item->index(), DrawWidthRole).toInt());
    EXPECT_EQ(cell.drawHeight, model->data(item->index(), DrawHeightRole).toInt());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, LayoutFileTest,
    ::testing::Values(LayoutFile{"StepTransitionStep",
                                 "step_transition_step.vtp2",
                                 {{"S0", Self, 0, 0, 1, 1},
                                  {"S1", TransitionBefore, 1, 0, 1, 1},
                                  {"S1", Self, 2, 0, 1, 1}}},
                      LayoutFile{"ParallelOfTwoSteps",
                                 "parallel_two_steps.vtp2",
                                 {{"S0", Self, 0, 0, 1, 1},
                                  {"A", OpenBar, 1, 0, 1, 1},
                                  {"A", Self, 2, 0, 1, 1},
                                  {"B", Self, 2, 1, 1, 1},
                                  {"A", CloseBar, 3, 0, 1, 0}}},
                      // The reader takes the branches of an alternative that makes up a whole branch
                      // of another into that one, so the three transitions start branches of one bar.
                      LayoutFile{"AlternativeThatIsAWholeBranchIsTakenIntoTheOuterOne",
                                 "nested_alternative.vtp2",
                                 {{"S3", OpenBar, 2, 0, 2, 0},
                                  {"S1", TransitionBefore, 2, 0, 1, 1},
                                  {"S2", TransitionBefore, 2, 1, 1, 1},
                                  {"S3", TransitionBefore, 2, 2, 1, 1},
                                  {"S1", Self, 3, 0, 1, 1},
                                  {"S2", Self, 3, 1, 1, 1},
                                  {"S3", Self, 3, 2, 1, 1},
                                  {"S1", CloseBar, 4, 0, 2, 1},
                                  {"S3", CloseBar, 4, 0, 2, 1},
                                  {"After", Self, 5, 0, 1, 1}}}),
    [](const ::testing::TestParamInfo<LayoutFile>& info) { return std::string(info.param.name); });

} // namespace
