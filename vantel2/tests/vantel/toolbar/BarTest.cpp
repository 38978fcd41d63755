// The main window's tool bar over the real project manager: its items, the execution actions
// of the active project, the robot device's connection control with its edge cases (a second
// robot, a robot without a tool bar widget, removals, other projects, project switches),
// visibility and the logo.
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QSettings>

#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>

#include "BarFixture.h"
#include "canvo/Actions.h"
#include "canvo/project/Device.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "tessil/XmlString.h"
#include "tyk/qt/gui/widgets/HyperLabel.h"
#include "vantel/Actions.h"
#include "vantel/toolbar/Bar.h"
#include "vantel/toolbar/Norvik.h"

namespace toolbartest {
namespace {

using canvo::project::DevicePtr;
using canvo::project::Manager;
using canvo::project::Project;
using vantel::toolbar::Bar;

using ToolBarTest = BarFixture;

TEST_F(ToolBarTest, BeforeAnyProjectTheBarHoldsThePlaceholders) {
  // No project may be active when the bar is made, since it would bring its own execution actions
  // in place of the placeholders.
  Manager::singleton()->setActiveProject(nullptr);
  makeBar();
  EXPECT_EQ(bar->objectName(), "Toolbar");
  EXPECT_EQ(bar->minimumHeight(), 31);
  EXPECT_EQ(bar->windowTitle(), "Toolbar");
  // The four empty texts at positions 5 to 8 stand where a project's execution actions would be.
  // In this first state the separator comes before them, at position 4.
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
  // An empty text alone would not show that these are the placeholders, so each must also be
  // disabled and still have an icon.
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
  // The project's four actions take positions 4 to 7 and the separator follows at 8. The dummy
  // widget keeps its place at 12 even though it is hidden, and the robot's widget is put in after
  // it.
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
  // The texts could match by chance, so the first and last of the four are also checked to be the
  // project's own action objects.
  EXPECT_EQ(bar->actions().at(4), project->startAllAction());
  EXPECT_EQ(bar->actions().at(7), project->terminateAction());
  const std::vector<DevicePtr> robot = robots(project);
  ASSERT_EQ(robot.size(), 1u);
  EXPECT_EQ(bar->currentRovaloDevice(), robot.front().get());
  EXPECT_EQ(robotWidgetShown(), robot.front()->widget("toolbar", false));
  EXPECT_FALSE(bar->placeholder()->isVisible());

  Manager::singleton()->setActiveProject(nullptr);
  // The placeholders return to the places the project's actions had, 4 to 7, so the separator is
  // now at 8 and not at 4 as in a bar that has never had a project.
  EXPECT_EQ(items().at(4), "");
  EXPECT_EQ(items().at(8), "|");
  EXPECT_TRUE(bar->placeholder()->isVisible());
  EXPECT_EQ(bar->currentRovaloDevice(), nullptr);
}

TEST_F(ToolBarTest, ASecondRobotChangesNothingAndRemovingTheShownOneBringsUpTheNext) {
  makeBar();
  Project* const project = newProject();
  // The shared pointer keeps the device, and with it the widget, alive after the project has let
  // go of it.
  const DevicePtr first = robots(project).front();
  QWidget* const firstWidget = robotWidgetShown();
  ASSERT_TRUE(firstWidget);
  const DevicePtr second = addRobot(project);
  ASSERT_TRUE(second);
  EXPECT_EQ(bar->currentRovaloDevice(), first.get());
  EXPECT_EQ(robotWidgetShown(), firstWidget);

  ASSERT_TRUE(project->removeDevice(second));
  EXPECT_EQ(bar->currentRovaloDevice(), first.get()) << "removing another device changes nothing";
  // Put back so that there is a robot to move up when the shown one is removed next.
  project->addDevice(second);
  ASSERT_TRUE(project->removeDevice(first));
  EXPECT_EQ(bar->currentRovaloDevice(), second.get());
  ASSERT_TRUE(robotWidgetShown());
  EXPECT_EQ(robotWidgetShown(), second->widget("toolbar", false));
  // A QPointer turns null when its widget is deleted, so the check below fails if the bar took the
  // widget down with it.
  QPointer<QWidget> kept(first->widget("toolbar", false));
  ASSERT_TRUE(kept) << "the removed device keeps its widget";
  // The bar must both release the widget and hide it: a widget without a parent that stayed
  // visible would appear as a window of its own.
  EXPECT_EQ(kept->parentWidget(), nullptr);
  EXPECT_TRUE(kept->isHidden());

  // This was the last robot, so nothing can move up and the placeholder has to return.
  ASSERT_TRUE(project->removeDevice(second));
  EXPECT_EQ(bar->currentRovaloDevice(), nullptr);
  EXPECT_TRUE(bar->placeholder()->isVisible());
  EXPECT_EQ(bar->rovaloToolbar(), nullptr);
}

TEST_F(ToolBarTest, ARobotAddedToAnotherProjectChangesNothing) {
  makeBar();
  Project* const other = newProject();
  // The project is emptied first, so the robot added to it later is its only one and would be
  // picked if the bar followed the wrong project. The loop runs over the list robots() returned,
  // which the removals do not change.
  for (const DevicePtr& robot : robots(other)) {
    ASSERT_TRUE(other->removeDevice(robot));
  }
  Project* const active = newProject();
  const DevicePtr shown = robots(active).front();
  // The other project is no longer active, so this addition must leave the bar as it is.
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
  // Even rounds show the first project and odd rounds the second. After rounds 9, 19 and so on up
  // to 99 there is no project at all, so the change from none to a project is covered too.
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
  // Now each switch is followed by removing and adding back the robot. The shared pointer keeps
  // the device meanwhile, so the same widget has to come back with it.
  for (int round = 0; round < 100; ++round) {
    Project* const project = round % 2 ? second : first;
    Manager::singleton()->setActiveProject(project);
    const DevicePtr robot = robots(project).front();
    ASSERT_TRUE(project->removeDevice(robot));
    ASSERT_EQ(robotWidgetShown(), nullptr);
    project->addDevice(robot);
    ASSERT_EQ(robotWidgetShown(), robot->widget("toolbar", false));
  }
  // Round 99 left the second project's widget in the bar. Qt deletes a widget's children with it,
  // so the bar must release this one before it goes; the first widget was already given back at
  // the last switch.
  bar.reset();
  EXPECT_TRUE(firstWidget) << "the bar never deletes a device's widget";
  EXPECT_TRUE(secondWidget);
  EXPECT_EQ(firstWidget->parentWidget(), nullptr);
}

TEST_F(ToolBarTest, AProjectDeletedWhileItsRobotIsShownLeavesThePlaceholder) {
  makeBar();
  Project* const project = newProject();
  ASSERT_TRUE(robotWidgetShown());
  // Deleted while active and shown, so manager and bar must both let go of it. The fixture's
  // QPointer turns null, which keeps TearDown from deleting it twice.
  delete project;
  EXPECT_EQ(Manager::singleton()->activeProject(), nullptr);
  EXPECT_EQ(bar->rovaloToolbar(), nullptr);
  EXPECT_TRUE(bar->placeholder()->isVisible());
  EXPECT_EQ(items().at(4), "");
}

/// While it lives, the robot's id names a robot type whose description has no dialog plug-in, so
/// its devices make no "toolbar" widget; the shipped type waits under another id.
/// `useShippedType` gives the id back to the shipped type.
class ToolBarBareRobotTest : public ToolBarTest {
protected:
  void SetUp() override {
    ToolBarTest::SetUp();
    auto* const registry = morlin::device::model::DeviceTypeRegistry::singleton();
    shipped = registry->getByXmlId(util::XmlString(RobotType));
    ASSERT_TRUE(shipped);
    // The id has to be free before the description below is loaded, because that one claims the
    // same id.
    ASSERT_TRUE(registry->renameDeviceType(shipped, util::XmlString(ShippedId)));
    const QString file = folder.path(QStringLiteral("BareRovalo.xml"));
    editortest::writeFile(
        file, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<dev:device xmlns:dev=\"http://vantel.invalid/schema/device\" "
                         "xmlns:plugin=\"http://vantel.invalid/schema/plugin\" dev:id=\"") +
                  RobotType +
                  "\" dev:toplevel=\"true\">"
                  "<dev:plugins><dev:plugin plugin:type=\"simulation\" plugin:library=\"dev_rovalo_sim\"/>"
                  "</dev:plugins><dev:guiinfo><dev:description><dev:name>Rovalo</dev:name>"
                  "</dev:description></dev:guiinfo></dev:device>\n");
    registry->loadDeviceType(boost::filesystem::path(file.toStdString()));
    // The same lookup as above must now find the loaded type; the check that it differs from the
    // shipped one proves the exchange.
    bare = registry->getByXmlId(util::XmlString(RobotType));
    ASSERT_TRUE(bare);
    ASSERT_NE(bare, shipped);
  }
  void TearDown() override {
    // The base deletes the projects first, so no device of theirs still uses the bare type when it
    // is removed.
    ToolBarTest::TearDown();
    auto* const registry = morlin::device::model::DeviceTypeRegistry::singleton();
    // TearDown also runs when an assertion stopped SetUp early, so either type may still be null.
    if (bare) {
      // The type is removed under the id it has now: RobotType normally, BareId after
      // useShippedType. Only then is RobotType certain to be free for the shipped type.
      registry->remove(bare->getId(), bare->getXmlId());
    }
    if (shipped) {
      registry->renameDeviceType(shipped, util::XmlString(RobotType));
    }
    EXPECT_EQ(registry->getByXmlId(util::XmlString(RobotType)), shipped);
  }
  void useShippedType() {
    auto* const registry = morlin::device::model::DeviceTypeRegistry::singleton();
    // The bare type must give up the id before the shipped one can take it. From then on addRobot
    // makes robots with a tool bar widget.
    ASSERT_TRUE(registry->renameDeviceType(bare, util::XmlString(BareId)));
    ASSERT_TRUE(registry->renameDeviceType(shipped, util::XmlString(RobotType)));
  }

  static constexpr const char* ShippedId = "TYK GmbH Rovalo (shipped)";
  static constexpr const char* BareId = "TYK GmbH Rovalo (no tool bar)";
  editortest::TempFolder folder;
  morlin::device::model::DeviceTypePtr shipped;
  morlin::device::model::DeviceTypePtr bare;
};

// The shown robot and the shown widget are separate things: the first robot is current even when
// it has no widget, and it holds that place against later robots until it is removed.
TEST_F(ToolBarBareRobotTest, ARobotWithoutAToolbarWidgetKeepsThePlaceholderAndStillCounts) {
  makeBar();
  Project* const project = newProject();
  const std::vector<DevicePtr> found = robots(project);
  ASSERT_EQ(found.size(), 1u);
  const DevicePtr widgetless = found.front();
  EXPECT_EQ(widgetless->widget("toolbar", true), nullptr);
  EXPECT_EQ(bar->currentRovaloDevice(), widgetless.get()) << "it counts as the shown robot";
  EXPECT_EQ(bar->rovaloToolbar(), nullptr);
  EXPECT_TRUE(bar->placeholder()->isVisible());
  // The logo follows the dummy directly; a robot's widget would stand between them at position 13.
  EXPECT_EQ(items().at(12), "vantel::toolbar::DummyRovaloWidget");
  EXPECT_EQ(items().at(13), "vantel::toolbar::Norvik");
  Manager::singleton()->setActiveProject(nullptr);
  EXPECT_EQ(bar->currentRovaloDevice(), nullptr);
  Manager::singleton()->setActiveProject(project);
  EXPECT_EQ(bar->currentRovaloDevice(), widgetless.get()) << "again after a project switch";
  EXPECT_TRUE(bar->placeholder()->isVisible());

  // A robot with the widget, added after it, is not shown while the first one is there.
  useShippedType();
  const DevicePtr withWidget = addRobot(project);
  ASSERT_TRUE(withWidget);
  EXPECT_EQ(bar->currentRovaloDevice(), widgetless.get());
  EXPECT_EQ(bar->rovaloToolbar(), nullptr);
  EXPECT_TRUE(bar->placeholder()->isVisible());

  // Removing the widgetless robot brings up the next one with its widget.
  ASSERT_TRUE(project->removeDevice(widgetless));
  EXPECT_EQ(bar->currentRovaloDevice(), withWidget.get());
  ASSERT_TRUE(robotWidgetShown());
  EXPECT_EQ(robotWidgetShown(), withWidget->widget("toolbar", false));
  EXPECT_FALSE(bar->placeholder()->isVisible());
}

// Checks both directions: hiding or showing the bar sets the action's check mark, and triggering
// the action hides or shows the bar.
TEST_F(ToolBarTest, VisibilityAndTheToolbarActionFollowEachOther) {
  makeBar();
  // The action comes from a singleton and not from the bar; it is checked here because makeBar has
  // just shown the bar.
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

// One setting and the logo picture expected for it. The name ends the test's name, so it must be
// unique and made of letters, digits or underscores.
struct LogoCase {
  const char* name;
  const char* forming; ///< null: unset
  const char* picture;
};

class ToolBarLogoTest : public ToolBarTest, public ::testing::WithParamInterface<LogoCase> {};

TEST_P(ToolBarLogoTest, TheLogoFollowsTheBranding) {
  // The setting is written before the bar is made, so that the logo finds it. For null nothing is
  // written, and as SetUp removed the key it is really unset.
  if (GetParam().forming) {
    QSettings().setValue(QStringLiteral("forming"), QString::fromUtf8(GetParam().forming));
  }
  makeBar();
  auto* const logo = bar->findChild<vantel::toolbar::Norvik*>();
  ASSERT_TRUE(logo);
  const QPixmap shown = logo->label()->pixmap(Qt::ReturnByValue);
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_ARGB32),
            QImage(QString::fromUtf8(GetParam().picture)).convertToFormat(QImage::Format_ARGB32));
  EXPECT_TRUE(logo->label()->link().startsWith("https://"));
  EXPECT_EQ(logo->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

// No setting and the exact spelling "RovaloView" give one picture, any other value tried here
// gives the other. The lower-case entry shows that the comparison respects case.
INSTANTIATE_TEST_SUITE_P(
    Brandings, ToolBarLogoTest,
    ::testing::Values(LogoCase{"Unset", nullptr, ":/images/toolbar/norvik.png"},
                      LogoCase{"RovaloView", "RovaloView", ":/images/toolbar/norvik.png"},
                      LogoCase{"Other", "Simra", ":/images/toolbar/tyk.png"},
                      LogoCase{"LowerCase", "rovaloview", ":/images/toolbar/tyk.png"}),
    [](const ::testing::TestParamInfo<LogoCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace toolbartest
