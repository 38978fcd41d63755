#ifndef CANVO_TESTS_VARIABLEMANAGER_VARIABLEMANAGERFIXTURE_H
#define CANVO_TESTS_VARIABLEMANAGER_VARIABLEMANAGERFIXTURE_H

#include <string>
#include <vector>

#include <QAbstractItemModel>
#include <QString>

#include <gtest/gtest.h>

#include "canvo/project/Project.h"

namespace variablemanagertest {

/// Every type of the catalogue, one variable each.
extern const char* const kCatalogueTypes[14];

/// One row as the table shows it or as the project holds it.
struct Row {
  QString name;
  QString type;
  QString value;
  bool operator==(const Row& other) const {
    return name == other.name && type == other.type && value == other.value;
  }
};
std::ostream& operator<<(std::ostream& os, const Row& row);

/// A new plain project.
class VariableManagerTest : public ::testing::Test {
protected:
  void SetUp() override;
  /// Adds the variable through the project's undoable command.
  canvo::project::GlobalVariablePtr add(const QString& name, const char* type);
  /// The project's variables sorted by name.
  std::vector<Row> projectRows() const;

  canvo::project::Project project;
};

/// The table's rows, top to bottom.
std::vector<Row> tableRows(const QAbstractItemModel& model);

/// Makes a subprogram read the variable with a reader block.
void readInSubprogram(canvo::project::Project& project, const QString& variable);

} // namespace variablemanagertest

#endif
