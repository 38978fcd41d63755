// Project files opened by the editor: the input is the file's bytes, tried once under a ".vtp2" and
// once under a ".vtpx" name, with the shipped type catalogue, the basic unit types and the
// "Generic" device installed. A project that opens must save again, and what it saves must open
// again with the same global variables, subprograms and devices.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <boost/filesystem/path.hpp>

#include "FuzzQtApplication.h"
#include "FuzzSetup.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/Log.h"

namespace {

bool write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void checkReopens(const canvo::project::Project& project, const QString& folder) {
  const QByteArray saved = project.saveToMem();
  if (saved.isEmpty()) {
    fuzz::fail("an opened project does not save");
  }
  const QString path = folder + "/saved.vtp2";
  if (!write(path, saved)) {
    return;
  }
  canvo::project::Project reopened;
  if (!reopened.createExistingProject(QFileInfo(path))) {
    fuzz::fail("a project saved by the editor does not open again");
  }
  if (reopened.globalVariables().size() != project.globalVariables().size() ||
      reopened.sdfModels().size() != project.sdfModels().size() ||
      reopened.devices().size() != project.devices().size()) {
    fuzz::fail("a project saved and opened again has other variables, subprograms or devices");
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool initialised = [] {
    fuzz::qtApplication();
    fuzz::FuzzSetup::instance();
    util::DeprecatedTypeMap::init();
    morlin::model::TypeRegistry::loadTypes(boost::filesystem::path(VANTEL_CONFIG_DIR) / "types.xml");
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(VANTEL_UNITS_DIR);
    morlin::device::model::DeviceTypeRegistry::singleton()->loadDeviceTypes(VANTEL_DEVICES_DIR);
    // Refusals are logged; the fuzzer's output stays readable without them.
    tessil::Log::registerReceiver([](tessil::Log::LogMessageVerbosity, const std::string&) {},
                                  tessil::Log::VerbosityAlways);
    return true;
  }();
  (void)initialised;

  QTemporaryDir folder;
  if (!folder.isValid()) {
    return 0;
  }
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
  for (const char* name : {"/input.vtp2", "/input.vtpx"}) {
    const QString path = folder.path() + name;
    if (!write(path, bytes)) {
      continue;
    }
    canvo::project::Project project;
    if (project.createExistingProject(QFileInfo(path))) {
      checkReopens(project, folder.path());
    } else if (project.morlinProject() || !project.devices().isEmpty() || project.sfcModel()) {
      fuzz::fail("a project that failed to open keeps parts of what it read");
    }
  }
  return 0;
}
