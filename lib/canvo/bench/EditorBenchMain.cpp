// Shared main of the benchmark programs that measure the editor with its plug-ins: a QApplication
// on the offscreen platform, application settings in a folder of their own, logs silenced, and
// the framework started with the build tree's installation (type catalogue, schemas, the basic and
// framework units, a program's own unit folder, the device descriptions) before the benchmarks run.
#include <string>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <boost/filesystem/path.hpp>

#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Singletons.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/Log.h"
#include "tessil/pluginloader/PluginLoader.h"
#include "tessil/xercesc/XmlSerializer.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  QTemporaryDir settings;
  QCoreApplication::setOrganizationName(QStringLiteral("VantelBench"));
  QCoreApplication::setApplicationName(QStringLiteral("editor_bench"));
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  tessil::Log::registerReceiver([](tessil::Log::LogMessageVerbosity, const std::string&) {},
                                tessil::Log::VerbosityAlways);
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  morlin::singletons_init(nullptr, "UTF-8");
  {
    util::XmlSerializer serializer;
    const boost::filesystem::path install(VANTEL_BUILD_TREE);
    util::XmlSerializer::addGlobalEntityResolverSearchPath(install / "schema");
    util::PluginLoader::singleton().addGlobalSearchPath(install / "bin");
    morlin::model::TypeRegistry::loadTypes(install / "config" / "types.xml");
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(install / "units" / "basic");
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(install / "units" / "framework");
#ifdef EDITOR_BENCH_EXTRA_UNITS
    // A benchmark program's own unit folder, before the devices whose unit variants name its types.
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(install / "units" / EDITOR_BENCH_EXTRA_UNITS);
#endif
    morlin::device::model::DeviceTypeRegistry::singleton()->loadDeviceTypes(install / "devices");
    canvo::sdf::ActorTypeRegistry::init();
    canvo::device::DeviceTypeRegistry::init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    canvo::device::DeviceTypeRegistry::done();
    canvo::sdf::ActorTypeRegistry::done();
  }
  morlin::singletons_done();
  return 0;
}
