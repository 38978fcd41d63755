// The main window's tool bar over the real project manager: its items, the execution actions
// of the active project, the robot device's connection control with its edge cases (a second
// robot, removals, other projects, project switches), visibility and the logo.
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include "../MainWindowFixture.h"
#include "canvo/Actions.h"
#include "canvo/project/Device.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "tyk/qt/gui/widgets/HyperLabel.h"
#include "vantel/Actions.h"
#include "vantel/MainWindow.h"
#include "vantel/toolbar/Bar.h"
#include "vantel/toolbar/Norvik.h"

namespace mainwindowtest {
namespace {

using canvo::project::DevicePtr;
using canvo::project::Manager;
using canvo::project::Project;
using vantel::toolbar::Bar;

const char RobotType[] = "TYK GmbH Rovalo";

bool isRobot(const DevicePtr& device) {
  const auto type = device->deviceInstance()->deviceType();
  return type && type->getXmlId().toStdString() == RobotType;
}

std::vector<DevicePtr> robots(Project* project) {
  std::vector<DevicePtr> found;
  for (const DevicePtr& device : project->devices()) {
    if (isRobot(device)) {
      found.push_back(device);
    }
  }
  return found;
}

DevicePtr addRobot(Project* project) {
  const auto type =
      morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString(RobotType));
  EXPECT_TRUE(type);
  return type ? project->addDevice(type->getId()) : DevicePtr();
}

class ToolBarTest : public MainWindowFixture {
protected:
  void TearDown() override {
    bar.reset();
    for (QPointer<Project>& project : projects) {
      delete project.data();
    }
    Manager::singleton()->setActiveProject(nullptr);
    MainWindowFixture::TearDown();
  }
  void makeBar() {
    bar.reset(new Bar);
    bar->show();
  }
  /// A new active project holding one robot, as the main window makes it.
  Project* newProject() {
    Project* const project = Manager::singleton()->createNewProject();
    projects.push_back(project);
    addRobot(project);
    return project;
  }
  /// The texts of the bar's items, "|" for a separator and the class name for a widget.
  std::vector<std::string> items() const {
    std::vector<std::string> texts;
    for (QAction* action : bar->actions()) {
      if (action->isSeparator()) {
        texts.push_back("|");
      } else if (qobject_cast<QWidgetAction*>(action)) {
        texts.push_back(bar->widgetForAction(action)->metaObject()->className());
      } else {
        texts.push_back(action->text().toStdString());
      }
    }
    return texts;
  }
  QWidget* robotWidgetShown() const {
    return bar->rovaloToolbar() ? bar->widgetForAction(bar->rovaloToolbar()) : nullptr;
  }

  std::unique_ptr<Bar> bar;
  std::vector<QPointer<Project>> projects;
};

TEST_F(ToolBarTest, BeforeAnyProjectTheBarHoldsThePlaceholders) {
  Manager::singleton()->setActiveProject(nullptr);
  makeBar();
  EXPECT_EQ(bar->objectName(), "Toolbar");
  EXPECT_EQ(bar->minimumHeight(), 31);
  EXPECT_EQ(bar->windowTitle(), "Toolbar");
  const std::vector<std::string> expected{
      "&New",
      "Create new subprogram",
      "&Open...",
      "&Save",
      "|",
      "",
      "",
      "",
      "",
      "Magnifier",
      "|",
      canvo::Actions::singleton()->uploadCurrentProgramAction.text().toStdString(),
      "vantel::toolbar::DummyRovaloWidget",
      "vantel::toolbar::Norvik"};
  EXPECT_EQ(items(), expected);
  for (int i = 5; i < 9; ++i) {
    EXPECT_FALSE(bar->actions().at(i)->isEnabled()) << "placeholder " << i;
    EXPECT_FALSE(bar->actions().at(i)->icon().isNull()) << "placeholder " << i;
  }
  EXPECT_TRUE(bar->placeholder()->isVisible());
  EXPECT_EQ(bar->widgetForAction(bar->placeholder())->findChild<QLabel*>()->text(), "No Rovalo available");
  EXPECT_EQ(bar->currentRovaloDevice(), nullptr);
  EXPECT_EQ(bar->rovaloToolbar(), nullptr);
}

TEST_F(ToolBarTest, TheActiveProjectBringsItsExecutionActionsAndItsRobotsWidget) {
  makeBar();
  Project* const project = newProject();
  const std::vector<std::string> expected{
      "&New",
      "Create new subprogram",
      "&Open...",
      "&Save",
      "Start &all",
      "&Start",
      "S&uspend",
      "&Stop",
      "|",
      "Magnifier",
      "|",
      canvo::Actions::singleton()->uploadCurrentProgramAction.text().toStdString(),
      "vantel::toolbar::DummyRovaloWidget",
      "rovalogui::Toolbar",
      "vantel::toolbar::Norvik"};
  EXPECT_EQ(items(), expected);
  EXPECT_EQ(bar->actions().at(4), project->startAllAction());
  EXPECT_EQ(bar->actions().at(7), project->terminateAction());
  const std::vector<DevicePtr> robot = robots(project);
  ASSERT_EQ(robot.size(), 1u);
  EXPECT_EQ(bar->currentRovaloDevice(), robot.front().get());
  EXPECT_EQ(robotWidgetShown(), robot.front()->widget("toolbar", false));
  EXPECT_FALSE(bar->placeholder()->isVisible());

  Manager::singleton()->setActiveProject(nullptr);
  EXPECT_EQ(items().at(4), "");
  EXPECT_EQ(items().at(8), "|");
  EXPECT_TRUE(bar->placeholder()->isVisible());
  EXPECT_EQ(bar->currentRovaloDevice(), nullptr);
}

TEST_F(ToolBarTest, ASecondRobotChangesNothingAndRemovingTheShownOneBringsUpTheNext) {
  makeBar();
  Project* const project = newProject();
  const DevicePtr first = robots(project).front();
  QWidget* const firstWidget = robotWidgetShown();
  ASSERT_TRUE(firstWidget);
  const DevicePtr second = addRobot(project);
  ASSERT_TRUE(second);
  EXPECT_EQ(bar->currentRovaloDevice(), first.get());
  EXPECT_EQ(robotWidgetShown(), firstWidget);

  ASSERT_TRUE(project->removeDevice(second));
  EXPECT_EQ(bar->currentRovaloDevice(), first.get()) << "removing another device changes nothing";
  project->addDevice(second);
  ASSERT_TRUE(project->removeDevice(first));
  EXPECT_EQ(bar->currentRovaloDevice(), second.get());
  ASSERT_TRUE(robotWidgetShown());
  EXPECT_EQ(robotWidgetShown(), second->widget("toolbar", false));
  QPointer<QWidget> kept(first->widget("toolbar", false));
  ASSERT_TRUE(kept) << "the removed device keeps its widget";
  EXPECT_EQ(kept->parentWidget(), nullptr);
  EXPECT_TRUE(kept->isHidden());

  ASSERT_TRUE(project->removeDevice(second));
  EXPECT_EQ(bar->currentRovaloDevice(), nullptr);
  EXPECT_TRUE(bar->placeholder()->isVisible());
  EXPECT_EQ(bar->rovaloToolbar(), nullptr);
}

TEST_F(ToolBarTest, ARobotAddedToAnotherProjectChangesNothing) {
  makeBar();
  Project* const other = newProject();
  for (const DevicePtr& robot : robots(other)) {
    ASSERT_TRUE(other->removeDevice(robot));
  }
  Project* const active = newProject();
  const DevicePtr shown = robots(active).front();
  addRobot(other);
  EXPECT_EQ(bar->currentRovaloDevice(), shown.get());
  EXPECT_EQ(robotWidgetShown(), shown->widget("toolbar", false));
}

TEST_F(ToolBarTest, SwitchingProjectsHandsTheWidgetsBackToTheirDevices) {
  makeBar();
  Project* const first = newProject();
  Project* const second = newProject();
  QPointer<QWidget> firstWidget(robots(first).front()->widget("toolbar", true));
  QPointer<QWidget> secondWidget(robots(second).front()->widget("toolbar", true));
  for (int round = 0; round < 100; ++round) {
    Manager::singleton()->setActiveProject(round % 2 ? second : first);
    ASSERT_EQ(robotWidgetShown(), round % 2 ? secondWidget.data() : firstWidget.data());
    if (round % 10 == 9) {
      Manager::singleton()->setActiveProject(nullptr);
      ASSERT_EQ(robotWidgetShown(), nullptr);
    }
  }
  ASSERT_TRUE(firstWidget);
  ASSERT_TRUE(secondWidget);
  for (int round = 0; round < 100; ++round) {
    Project* const project = round % 2 ? second : first;
    Manager::singleton()->setActiveProject(project);
    const DevicePtr robot = robots(project).front();
    ASSERT_TRUE(project->removeDevice(robot));
    ASSERT_EQ(robotWidgetShown(), nullptr);
    project->addDevice(robot);
    ASSERT_EQ(robotWidgetShown(), robot->widget("toolbar", false));
  }
  bar.reset();
  EXPECT_TRUE(firstWidget) << "the bar never deletes a device's widget";
  EXPECT_TRUE(secondWidget);
  EXPECT_EQ(firstWidget->parentWidget(), nullptr);
}

TEST_F(ToolBarTest, AProjectDeletedWhileItsRobotIsShownLeavesThePlaceholder) {
  makeBar();
  Project* const project = newProject();
  ASSERT_TRUE(robotWidgetShown());
  delete project;
  EXPECT_EQ(Manager::singleton()->activeProject(), nullptr);
  EXPECT_EQ(bar->rovaloToolbar(), nullptr);
  EXPECT_TRUE(bar->placeholder()->isVisible());
  EXPECT_EQ(items().at(4), "");
}

TEST_F(ToolBarTest, VisibilityAndTheToolbarActionFollowEachOther) {
  makeBar();
  QAction* const toggle = vantel::Actions::singleton()->toolbarAction;
  EXPECT_TRUE(toggle->isChecked());
  bar->hide();
  EXPECT_FALSE(toggle->isChecked());
  bar->show();
  EXPECT_TRUE(toggle->isChecked());
  toggle->trigger();
  EXPECT_FALSE(toggle->isChecked());
  EXPECT_TRUE(bar->isHidden());
  toggle->trigger();
  EXPECT_TRUE(bar->isVisible());
}

struct LogoCase {
  const char* name;
  const char* forming; ///< null: unset
  const char* picture;
};

class ToolBarLogoTest : public ToolBarTest, public ::testing::WithParamInterface<LogoCase> {};

TEST_P(ToolBarLogoTest, TheLogoFollowsTheBranding) {
  if (GetParam().forming) {
    QSettings().setValue(QStringLiteral("forming"), QString::fromUtf8(GetParam().forming));
  }
  makeBar();
  auto* const logo = bar->findChild<vantel::toolbar::Norvik*>();
  ASSERT_TRUE(logo);
  ASSERT_TRUE(logo->label()->pixmap());
  EXPECT_EQ(logo->label()->pixmap()->toImage().convertToFormat(QImage::Format_ARGB32),
            QImage(QString::fromUtf8(GetParam().picture)).convertToFormat(QImage::Format_ARGB32));
  EXPECT_TRUE(logo->label()->link().startsWith("https://"));
  EXPECT_EQ(logo->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

INSTANTIATE_TEST_SUITE_P(
    Brandings, ToolBarLogoTest,
    ::testing::Values(LogoCase{"Unset", nullptr, ":/images/toolbar/norvik.png"},
                      LogoCase{"RovaloView", "RovaloView", ":/images/toolbar/norvik.png"},
                      LogoCase{"Other", "Simra", ":/images/toolbar/tyk.png"},
                      LogoCase{"LowerCase", "rovaloview", ":/images/toolbar/tyk.png"}),
    [](const ::testing::TestParamInfo<LogoCase>& info) { return std::string(info.param.name); });

TEST_F(ToolBarTest, TheMainWindowCarriesTheBarWithItsRobot) {
  makeWindow();
  Bar* const windowBar = window->toolBar();
  ASSERT_TRUE(windowBar);
  EXPECT_EQ(windowBar->objectName(), "Toolbar");
  Project* const project = Manager::singleton()->activeProject();
  ASSERT_TRUE(project);
  EXPECT_EQ(windowBar->currentRovaloDevice(), robots(project).front().get());
  ASSERT_TRUE(windowBar->rovaloToolbar());
  EXPECT_STREQ(windowBar->widgetForAction(windowBar->rovaloToolbar())->metaObject()->className(),
               "rovalogui::Toolbar");
}

} // namespace
} // namespace mainwindowtest
