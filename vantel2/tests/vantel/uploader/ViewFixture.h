#ifndef VANTEL2_TESTS_VANTEL_UPLOADER_VIEWFIXTURE_H
#define VANTEL2_TESTS_VANTEL_UPLOADER_VIEWFIXTURE_H

#include <memory>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "canvo/project/Device.h"
#include "vantel/LogEntry.h"
#include "vantel/uploader/View.h"

namespace canvo {
namespace project {
class Project;
}
} // namespace canvo

namespace uploadertest {

/// An active project of its own and an upload view; settings of the view are put back after.
class ViewFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  /// Adds a device of the type (XML id) to the project.
  canvo::project::DevicePtr addDevice(const char* typeId);
  static void setConfig(const canvo::project::DevicePtr& device, const char* name, const QString& value);
  static QString config(const canvo::project::DevicePtr& device, const char* name);
  /// The log's lines, newest first, each as "<kind> <text>".
  QStringList logLines() const;
  /// The title of the view's progress widget, empty without one.
  QString progressTitle() const;

  canvo::project::Project* project = nullptr;
  std::unique_ptr<vantel::uploader::View> view;
};

} // namespace uploadertest

#endif
