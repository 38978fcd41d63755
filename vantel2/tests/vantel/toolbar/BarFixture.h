#ifndef VANTEL2_TESTS_VANTEL_TOOLBAR_BARFIXTURE_H
#define VANTEL2_TESTS_VANTEL_TOOLBAR_BARFIXTURE_H

#include <memory>
#include <string>
#include <vector>

#include <QPointer>

#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
#include "vantel/toolbar/Bar.h"

class QWidget;

namespace toolbartest {

/// The robot device type the bar looks for.
extern const char RobotType[];

bool isRobot(const canvo::project::DevicePtr& device);
/// The project's robot devices in the project's order.
std::vector<canvo::project::DevicePtr> robots(canvo::project::Project* project);
/// A device of the registered robot type added to the project; null when the type is missing.
canvo::project::DevicePtr addRobot(canvo::project::Project* project);

/// A tool bar of its own over the real project manager, without the main window: the projects a
/// test makes are deleted after it, and the settings it reads start empty.
class BarFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  void makeBar();
  /// A new active project holding one robot, as the main window makes it.
  canvo::project::Project* newProject();
  /// The texts of the bar's items, "|" for a separator and the class name for a widget.
  std::vector<std::string> items() const;
  QWidget* robotWidgetShown() const;

  std::unique_ptr<vantel::toolbar::Bar> bar;
  std::vector<QPointer<canvo::project::Project>> projects;

private:
  std::unique_ptr<editortest::DisplayActionsGuard> _displayActions;
};

} // namespace toolbartest

#endif
