/*
 * Builds what an upload view test needs: cleared view settings, a new project from the project
 * manager and a view made after it. Tests fill the project through the device helpers, drive the
 * view directly, then read its log and progress widget back as plain strings they can compare.
 * Teardown takes the parts away in reverse order and resets the state that outlives a test, namely
 * the settings and a shared action.
 */
#include "ViewFixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidgetItem>
#include <QSettings>

#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Variable.h"
#include "tyk/core/variant/Variant.h"
#include "tyk/qt/gui/widgets/Progress.h"
#include "vantel/Actions.h"
#include "vantel/LogList.h"
#include "vantel/uploader/Options.h"

namespace uploadertest {

using tyk::core::variant::Variant;

namespace {

void clearSettings() {
  QSettings settings;
  settings.remove(QLatin1String(vantel::uploader::Options::DebugIntervalKey));
  settings.remove(QLatin1String(vantel::uploader::Options::IgnoreInterpreterOutOfDateKey));
}

} // namespace

void ViewFixture::SetUp() {
  clearSettings();
  project = canvo::project::Manager::singleton()->createNewProject();
  view.reset(new vantel::uploader::View);
}

void ViewFixture::TearDown() {
  // The view goes before the project, so it is never alive with its project already deleted.
  view.reset();
  delete project;
  project = nullptr;
  QApplication::processEvents();
  // The action belongs to a singleton, so a view shown in one test would leave it checked for the
  // next.
  vantel::Actions::singleton()->uploadProjectAction->setChecked(false);
  clearSettings();
}

canvo::project::DevicePtr ViewFixture::addDevice(const char* typeId) {
  const auto type =
      morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString(typeId));
  // A fatal assertion cannot be used in a function that returns a value, so an unknown type yields
  // a null pointer and callers must check it.
  EXPECT_TRUE(type) << "no device type " << typeId << " in the build tree";
  return type ? project->addDevice(type->getId()) : canvo::project::DevicePtr();
}

void ViewFixture::setConfig(const canvo::project::DevicePtr& device, const char* name, const QString& value) {
  const auto variable = device->deviceInstance()->getConfigVar(name);
  ASSERT_TRUE(variable) << name;
  variable->write(Variant(value.toStdString()));
}

QString ViewFixture::config(const canvo::project::DevicePtr& device, const char* name) {
  return QString::fromStdString(device->deviceInstance()->readConfigVariable(name).toString());
}

QStringList ViewFixture::logLines() const {
  static const char* const kinds[] = {"Fine", "Info", "Warning", "Error", "Running"};
  QStringList lines;
  vantel::LogList* const list = view->logList();
  for (int row = 0; row < list->count(); ++row) {
    const QListWidgetItem* const item = list->item(row);
    QString kind = QStringLiteral("?");
    const QImage picture = item->icon().pixmap(16, 16).toImage();
    // An entry's kind is read from its icon, compared pixel by pixel with the icon of each type.
    // The order of kinds must therefore follow the values of LogEntry::Type; an icon that matches
    // none gives "?".
    for (int type = 0; type < 5; ++type) {
      if (picture == vantel::LogList::iconFor(vantel::LogEntry::Type(type)).pixmap(16, 16).toImage()) {
        kind = QString::fromLatin1(kinds[type]);
      }
    }
    lines << kind + QLatin1Char(' ') + item->text();
  }
  return lines;
}

QString ViewFixture::progressTitle() const {
  tyk::qt::gui::widgets::Progress* const progress = view->progressWidget();
  if (!progress) {
    return QString();
  }
  for (const QLabel* label : progress->findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) {
      return label->text();
    }
  }
  return QString();
}

} // namespace uploadertest
