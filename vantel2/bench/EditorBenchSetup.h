#ifndef VANTEL2_BENCH_EDITORBENCHSETUP_H
#define VANTEL2_BENCH_EDITORBENCHSETUP_H

// What the editor program's benchmarks share: settings of their own, the large project's
// environment with the build tree's units and devices, and the large project as the editor reads it.
#include <functional>

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <boost/filesystem/path.hpp>

#include "BenchProject.h"
#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/ProjectFile.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/pluginloader/PluginLoader.h"

namespace editorbench {

/// Settings in `folder` under the benchmark's name; then the large project's environment first (XML
/// library, catalogue), then the installation's units and devices, among them the robot that every
/// new project holds.
inline void loadInstallation(const QString& folder, const char* name, const char* buildTree) {
  QCoreApplication::setOrganizationName(QStringLiteral("VantelBench"));
  QCoreApplication::setApplicationName(QString::fromLatin1(name));
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
  benchproject::Environment::get();
  const boost::filesystem::path install(buildTree);
  util::PluginLoader::singleton().addGlobalSearchPath(install / "bin");
  morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(install / "units" / "basic");
  morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(install / "units" / "framework");
  morlin::device::model::DeviceTypeRegistry::singleton()->loadDeviceTypes(install / "devices");
  canvo::sdf::ActorTypeRegistry::init();
  canvo::device::DeviceTypeRegistry::init();
}

/// The large project written as `name` in the environment's folder with an empty layout part, as
/// the editor reads it; returns the path.
inline QString writeEditorProject(const char* name) {
  benchproject::Environment& environment = benchproject::Environment::get();
  morlin::model::ProjectFile::write(environment.project(), environment.file(name));
  const QString path = QString::fromStdString(environment.file(name).string());
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  QByteArray text = file.readAll();
  file.close();
  text.replace("</md:model>", "<md:layout><md:sdfs/><md:sfcs/></md:layout></md:model>");
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(text);
  file.close();
  return path;
}

/// The benchmarks' main: an application on the offscreen platform unless another is asked for, the
/// installation loaded, `around(true)` before the benchmarks run and `around(false)` after.
inline int runBenchmarks(int argc, char** argv, const char* name, const char* buildTree,
                         const std::function<void(bool)>& around = nullptr) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  QTemporaryDir settings;
  loadInstallation(settings.path(), name, buildTree);
  if (around) {
    around(true);
  }
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  if (around) {
    around(false);
  }
  canvo::device::DeviceTypeRegistry::done();
  canvo::sdf::ActorTypeRegistry::done();
  return 0;
}

} // namespace editorbench

#endif
