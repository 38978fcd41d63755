#include <gtest/gtest.h>

#include <QAction>
#include <QUndoStack>

#include "canvo/project/Project.h"

TEST(ProjectTest, Builds) {
  canvo::project::Project project;
  EXPECT_EQ(canvo::project::Project::EditMode, project.getMode());
}
