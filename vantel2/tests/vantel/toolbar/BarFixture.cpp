/*
 * Gives each tool bar test a clean start and finds its way through the bar for it. A robot is a
 * device whose type carries the id RobotType, whichever type holds that id at the time. Tests call
 * makeBar and newProject in the order they need; newProject records each project so that TearDown
 * can delete it. The settings key is removed before and after each test, because the bar reads it
 * and it would otherwise outlast the test.
 */
#include "BarFixture.h"

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QWidgetAction>

#include "canvo/project/Manager.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "tyk/qt/log/Log.h"

namespace toolbartest {

using canvo::project::DevicePtr;
using canvo::project::Manager;
using canvo::project::Project;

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
  // EXPECT_TRUE records the failure but goes on, so a missing type must be caught here before its
  // id is read.
  return type ? project->addDevice(type->getId()) : DevicePtr();
}

void BarFixture::SetUp() {
  if (!tyk::qt::log::Log::singleton()) {
    tyk::qt::log::Log::init(true);
  }
  QSettings().remove(QStringLiteral("forming"));
  _displayActions.reset(new editortest::DisplayActionsGuard);
}

void BarFixture::TearDown() {
  // The bar goes first, while the devices whose widget it may be showing still exist.
  bar.reset();
  for (QPointer<Project>& project : projects) {
    // The pointer is null when the test has deleted the project itself, and deleting null does
    // nothing.
    delete project.data();
  }
  projects.clear();
  Manager::singleton()->setActiveProject(nullptr);
  // Events queued by the deletions are handled before the display actions guard goes.
  QApplication::processEvents();
  _displayActions.reset();
  QSettings().remove(QStringLiteral("forming"));
}

void BarFixture::makeBar() {
  bar.reset(new vantel::toolbar::Bar);
  bar->show();
}

Project* BarFixture::newProject() {
  Project* const project = Manager::singleton()->createNewProject();
  projects.push_back(project);
  addRobot(project);
  return project;
}

std::vector<std::string> BarFixture::items() const {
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

QWidget* BarFixture::robotWidgetShown() const {
  return bar->rovaloToolbar() ? bar->widgetForAction(bar->rovaloToolbar()) : nullptr;
}

} // namespace toolbartest
