/*
 * Builds the project the variable manager's tests work on and reads its variables back in two
 * ways. projectRows asks the project and tableRows asks a model, and both give Row values, so a
 * test can compare them directly. add puts variables in, and readInSubprogram makes the first
 * subprogram refer to one.
 */
#include "VariableManagerFixture.h"

#include <algorithm>
#include <ostream>

#include <QAbstractItemModel>
#include <QUndoStack>

#include "canvo/project/actions/AddGlobalVariable.h"
#include "morlin/device/model/VariableDevice.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"

namespace variablemanagertest {

const char* const kCatalogueTypes[14] = {"bool",        "int16",     "int",     "int32",  "uint",
                                         "uint32",      "float",     "float32", "double", "string",
                                         "floatvector", "intvector", "pose",    "path"};

std::ostream& operator<<(std::ostream& os, const Row& row) {
  return os << row.name.toStdString() << " | " << row.type.toStdString() << " | " << row.value.toStdString();
}

void VariableManagerTest::SetUp() {
  project.createPlainProject();
  // The undo stack starts empty, so a test that undoes meets only its own commands.
  project.undoStack()->clear();
}

canvo::project::GlobalVariablePtr VariableManagerTest::add(const QString& name, const char* type) {
  project.push(new canvo::project::actions::AddGlobalVariable(name, type, &project));
  return project.getGlobalVariable(name);
}

std::vector<Row> VariableManagerTest::projectRows() const {
  std::vector<Row> rows;
  for (const auto& variable : project.globalVariables()) {
    rows.push_back({variable->name(), variable->type(), variable->valueString()});
  }
  // QString's own order is by character code, so "B" comes before "a". The table sorts the same
  // way, which lets the two lists be compared row by row.
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.name < b.name; });
  return rows;
}

std::vector<Row> tableRows(const QAbstractItemModel& model) {
  std::vector<Row> rows;
  for (int row = 0; row < model.rowCount(); ++row) {
    rows.push_back({model.index(row, 0).data().toString(), model.index(row, 1).data().toString(),
                    model.index(row, 2).data().toString()});
  }
  return rows;
}

void readInSubprogram(canvo::project::Project& project, const QString& variable) {
  const auto model = project.morlinProject();
  // The project must already hold an SDF model, since the first one is taken here.
  const morlin::sdf::ModelPtr subprogram = *model->getSDFModelsBegin();
  const auto type = morlin::sdf::ActorTypeRegistry::singleton()->getId(
      util::XmlString("TYK GmbH Global Variable Reader Float"));
  const auto variant = model->actorVariantRegistry()->getAVD(
      subprogram, type, util::XmlString((variable + " reader").toStdString()), model->variableDevice().get());
  // A failed ASSERT ends this function only. The calling test goes on unless it checks for a fatal
  // failure.
  ASSERT_TRUE(variant);
  ASSERT_TRUE(subprogram->getSDFGraph()->addVertex(type, util::XmlString(variable.toStdString()),
                                                   model->variableDevice().get(), variant->id()));
}

} // namespace variablemanagertest
