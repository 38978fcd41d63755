// The editor tests' main: a QApplication on the offscreen platform, application settings in a
// folder of their own, and the framework started with the build tree's installation loaded: the
// type catalogue, the schemas, the basic and framework units and the device descriptions.
#include <cstdio>
#include <memory>

#include <QFile>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>

#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Singletons.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/pluginloader/PluginLoader.h"
#include "tessil/xercesc/XmlSerializer.h"
#include "tyk/navigation/Navigation.h"
#include "tyk/qt/translation/Manager.h"

// Qt's libraries are not built for the thread sanitizer: the hand-overs inside them (posted events,
// thread start and wait) are invisible to it. Reports with a Qt frame are left out; every other
// report stays.
extern "C" const char* __tsan_default_suppressions() {
  return "race:libQt5Core.so.5\n"
         "race:libQt5Gui.so.5\n"
         "race:libQt5Widgets.so.5\n"
         "race:libQt5Network.so.5\n";
}

int main(int argc, char** argv) {
  // Qt's own event dispatcher instead of GLib's, whose wake-ups the thread sanitizer cannot follow.
  qputenv("QT_NO_GLIB", "1");
#ifdef CANVO_XVFB_STATE
  // Window tests run on the X server of the test fixture; without it they are skipped.
  QFile display(QStringLiteral(CANVO_XVFB_STATE "/display"));
  if (!display.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "No X server of the test fixture: skipped\n");
    return 77;
  }
  qputenv("DISPLAY", ":" + display.readAll().trimmed());
  qputenv("QT_QPA_PLATFORM", "xcb");
#else
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
#endif
  QApplication app(argc, argv);
  QTemporaryDir settings;
  QCoreApplication::setOrganizationName(QStringLiteral("VantelTests"));
  QCoreApplication::setApplicationName(QStringLiteral("canvo_project_tests"));
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  QSettings().setValue("Models/SDF/DefaultTimeSlice", 0.01);

  morlin::singletons_init(nullptr, "UTF-8");
  tyk::navigation::init();
  int result = 0;
  {
    util::XmlSerializer serializer;
#ifdef EDITOR_READS_TRANSLATIONS
    // As at the editor's start-up, the editor's registries watch the unit and device types load
    // (pictures, names) and read the translation elements of each description: a language chosen
    // later finds the German of every block, device and device dialog. (The other tests'
    // start-up announces no type to them.)
    tyk::qt::translation::Manager::singleton().setXmlNamespace(QStringLiteral("tr"));
    canvo::sdf::ActorTypeRegistry::init();
    canvo::device::DeviceTypeRegistry::init();
#endif
    const boost::filesystem::path install(EDITOR_INSTALL_DIR);
    util::XmlSerializer::addGlobalEntityResolverSearchPath(install / "schema");
    util::PluginLoader::singleton().addGlobalSearchPath(install / "bin");
    morlin::model::TypeRegistry::loadTypes(install / "config" / "types.xml");
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(install / "units" / "basic");
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(install / "units" / "framework");
#ifdef EDITOR_EXTRA_UNITS
    // A test program's own unit folders (comma-separated), before the devices whose unit
    // variants name their types.
    for (const QString& folder : QStringLiteral(EDITOR_EXTRA_UNITS).split(QLatin1Char(','))) {
      morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(install / "units" / folder.toStdString());
    }
#endif
    morlin::device::model::DeviceTypeRegistry::singleton()->loadDeviceTypes(install / "devices");
    canvo::sdf::ActorTypeRegistry::init();
    canvo::device::DeviceTypeRegistry::init();

    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();

    canvo::device::DeviceTypeRegistry::done();
    canvo::sdf::ActorTypeRegistry::done();
  }
  morlin::singletons_done();
  return result;
}
