// The Simulation menu shows the execution commands of the project active when it opens.
#include <QAction>
#include <QMenu>

#include "BarFixture.h"
#include "canvo/project/Manager.h"
#include "vantel/menu/Simulation.h"

namespace menutest {
namespace {

using SimulationTest = BarFixture;

TEST_F(SimulationTest, ShowsTheActiveProjectsExecutionCommandsWhenOpened) {
  vantel::menu::Simulation menu;
  EXPECT_EQ("&Simulation", menu.title().toStdString());
  openMenu(&menu);
  // The lists are compared by QAction pointer, so the menu has to hold the project's own four
  // actions in this order; copies with equal texts would fail.
  const QList<QAction*> expected{project->startAllAction(), project->startAction(), project->suspendAction(),
                                 project->terminateAction()};
  EXPECT_EQ(expected, menu.actions());
  closeMenu(&menu);

  openMenu(&menu);
  EXPECT_EQ(expected, menu.actions()) << "rebuilt, not added to";
  closeMenu(&menu);

  // Without an active project the opening must drop the four entries left from before. The
  // clearing may only take them out, since the project still hands them out afterwards and they
  // are listed again below.
  canvo::project::Manager::singleton()->setActiveProject(nullptr);
  openMenu(&menu);
  EXPECT_TRUE(menu.actions().isEmpty());
  closeMenu(&menu);
  EXPECT_TRUE(project->startAllAction()) << "the project's actions outlive the menu's clearing";

  canvo::project::Manager::singleton()->setActiveProject(project);
  openMenu(&menu);
  EXPECT_EQ(expected, menu.actions());
  closeMenu(&menu);
}

} // namespace
} // namespace menutest
