// The variable table following the project: sorted rows, the cells' flags in each mode, and the
// table equal to the project's variables after every change made and undone.
#include <QUndoStack>

#include <gtest/gtest.h>

#include "VariableManagerFixture.h"
#include "canvo/project/actions/RemoveGlobalVariable.h"
#include "canvo/project/actions/SetGlobalVariableValue.h"
#include "canvo/variablemanager/Model.h"
#include "canvo/variablemanager/ValueText.h"

using canvo::project::Project;
using canvo::variablemanager::Model;
using namespace variablemanagertest;

namespace {

// Gives the first column from top to bottom, so an expected list checks both which rows exist and
// their order.
std::vector<QString> names(const Model& model) {
  std::vector<QString> result;
  for (const Row& row : tableRows(model)) {
    result.push_back(row.name);
  }
  return result;
}

TEST_F(VariableManagerTest, HeadersAndAnEmptyTable) {
  Model model(nullptr, &project);
  EXPECT_EQ(model.columnCount(), 4);
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Name");
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Type");
  EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Value");
  EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Last run");
  // A row number past the end gives an empty result, so a caller can test what it gets back.
  EXPECT_FALSE(model.variable(0));
}

// "b" exists before the model and "a" and "c" come after it, so both the first fill and later
// additions have to put rows in order.
TEST_F(VariableManagerTest, RowsStaySortedByName) {
  add("b", "float");
  Model model(nullptr, &project);
  add("a", "float");
  add("c", "pose");
  EXPECT_EQ(names(model), (std::vector<QString>{"a", "b", "c"}));
  // Renaming "a" to "z" has to move its row from 0 to 2. The variable behind the row must move
  // along with the text, which is why variable(2) is checked as well.
  project.getGlobalVariable("a")->setName("z");
  EXPECT_EQ(names(model), (std::vector<QString>{"b", "c", "z"}));
  EXPECT_EQ(model.variable(2), project.getGlobalVariable("z"));
  // Upper case sorts before lower case, as the name texts compare.
  add("B", "string");
  EXPECT_EQ(names(model), (std::vector<QString>{"B", "b", "c", "z"}));
}

TEST_F(VariableManagerTest, AVariableOfEveryCatalogueTypeShowsItsTypeAndValue) {
  for (const char* type : kCatalogueTypes) {
    ASSERT_TRUE(add(QStringLiteral("v_") + type, type)) << type;
  }
  Model model(nullptr, &project);
  // One row for each entry of kCatalogueTypes; the number has to change together with that list.
  ASSERT_EQ(model.numVariables(), 14);
  EXPECT_EQ(tableRows(model), projectRows());
  for (int row = 0; row < model.rowCount(); ++row) {
    const auto variable = model.variable(row);
    ASSERT_TRUE(variable);
    EXPECT_EQ(model.item(row, 1)->flags(), Qt::NoItemFlags) << variable->type().toStdString();
    // The shown value reads back as the variable's type.
    bool ok = false;
    canvo::variablemanager::valueFromText(variable->type(), variable->valueString(), &ok);
    EXPECT_TRUE(ok) << variable->type().toStdString() << ": " << variable->valueString().toStdString();
  }
}

// What a mode should do to the name and value cells. The type cell needs no field here because it
// has no flags in any of the modes.
struct ModeCase {
  const char* name;
  Project::Mode_t mode;
  bool nameEnabled;
  bool valueEnabled;
};

class ModelModeTest : public VariableManagerTest, public ::testing::WithParamInterface<ModeCase> {};

// One variable exists before the model, one is added before the mode switch and one after it. The
// flags must therefore be right both for rows that are already there when the mode changes and for
// rows made while it is in force.
TEST_P(ModelModeTest, CellsFollowTheMode) {
  add("speed", "float");
  Model model(nullptr, &project);
  add("pose", "pose");
  project.setMode(GetParam().mode);
  add("later", "int32");
  for (int row = 0; row < model.rowCount(); ++row) {
    SCOPED_TRACE(model.item(row, 0)->text().toStdString());
    EXPECT_EQ(model.item(row, 0)->isEnabled(), GetParam().nameEnabled);
    EXPECT_EQ(model.item(row, 1)->flags(), Qt::NoItemFlags);
    EXPECT_EQ(model.item(row, 2)->isEnabled(), GetParam().valueEnabled);
    // A mode takes away only the enabled flag. The name cell stays editable underneath, and Qt
    // opens an editor only for a cell that is both enabled and editable.
    EXPECT_TRUE(model.item(row, 0)->isEditable());
  }
  // Going back to editing must enable every name and value cell again without giving the type
  // cells any flags.
  project.setMode(Project::EditMode);
  for (int row = 0; row < model.rowCount(); ++row) {
    EXPECT_TRUE(model.item(row, 0)->isEnabled());
    EXPECT_EQ(model.item(row, 1)->flags(), Qt::NoItemFlags);
    EXPECT_TRUE(model.item(row, 2)->isEnabled());
  }
}

// Running locks the values but leaves the names open; debugging locks both.
const ModeCase kModes[] = {
    {"Editing", Project::EditMode, true, true},
    {"Running", Project::RunMode, true, false},
    {"Debugging", Project::DebugMode, false, false},
};
INSTANTIATE_TEST_SUITE_P(Modes, ModelModeTest, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

TEST_F(VariableManagerTest, EveryChangeUndoneAndRedoneLeavesTheTableEqualToTheProject) {
  Model model(nullptr, &project);
  QUndoStack* const stack = project.undoStack();
  // Compares the whole table with the project, so a stale cell, a missing row or a wrong order
  // fails at the step where it first appears. The trace names that step.
  const auto check = [&](const char* step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(tableRows(model), projectRows());
  };
  add("m", "float");
  add("a", "pose");
  add("k", "string");
  check("added");
  project.getGlobalVariable("m")->setName("b");
  check("renamed");
  project.getGlobalVariable("b")->write(tyk::core::variant::Variant(2.5f));
  // After the rename the rows are a, b, k, so row 1 is the variable that was just written.
  EXPECT_EQ(model.item(1, 2)->text(), "2.5");
  check("value written");
  project.push(new canvo::project::actions::RemoveGlobalVariable(project.getGlobalVariable("k")->variable(),
                                                                 &project));
  check("removed");
  const int steps = stack->count();
  // Three additions, one rename, one value and one removal make six commands. The loops below rely
  // on that number to reach both ends of the stack.
  ASSERT_EQ(steps, 6);
  for (int i = 0; i < steps; ++i) {
    stack->undo();
    check("undo");
  }
  EXPECT_EQ(model.rowCount(), 0);
  for (int i = 0; i < steps; ++i) {
    stack->redo();
    check("redo");
  }
  // The redone removal takes "k" out again, and "m" is back under its new name "b".
  EXPECT_EQ(names(model), (std::vector<QString>{"a", "b"}));
}

TEST_F(VariableManagerTest, SignalsForAVariableWithoutARowChangeNothing) {
  const auto speed = add("speed", "float");
  Model model(nullptr, &project);
  // The slot is called directly, so the project still holds the variable and only its row goes.
  // The later calls then name a variable the table doesn't show, and each must neither bring the
  // row back nor fail.
  model.on_project_variableRemoved(speed);
  EXPECT_EQ(model.rowCount(), 0);
  model.on_project_variableNameChanged(speed);
  model.on_project_variableValueChanged(speed);
  model.on_project_variableTypeChanged(speed);
  model.on_project_variableRemoved(speed);
  EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
