// Subprogram import from another project file: the input is the other file's bytes (as a ".vtp2"
// file), listed with getSDFsAndDevs and imported into a new project with every subprogram it lists
// (or "Step1" when it lists none). An import that fails leaves the project byte for byte as it was
// and no undo entry; one that succeeds is one undo entry whose undo gives that project back.
#include <cstddef>
#include <cstdint>
#include <string>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUndoStack>

#include <boost/filesystem/path.hpp>

#include "FuzzQtApplication.h"
#include "FuzzSetup.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool initialised = [] {
    fuzz::qtApplication();
    fuzz::FuzzSetup::instance();
    util::DeprecatedTypeMap::init();
    morlin::model::TypeRegistry::loadTypes(boost::filesystem::path(VANTEL_CONFIG_DIR) / "types.xml");
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(VANTEL_UNITS_DIR);
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(VANTEL_FRAMEWORK_UNITS_DIR);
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
  const QString path = folder.path() + "/other.vtp2";
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size)) {
      return 0;
    }
  }
  canvo::project::Project project;
  project.createPlainProject();
  project.undoStack()->clear();
  const QByteArray before = project.saveToMem();

  QMap<QString, QStringList> subprograms;
  QMap<QString, QString> devices;
  const bool listed = project.getSDFsAndDevs(QFileInfo(path), &subprograms, &devices);
  if (!listed && (!subprograms.isEmpty() || !devices.isEmpty())) {
    fuzz::fail("a file that cannot be listed fills the maps");
  }
  if (project.saveToMem() != before) {
    fuzz::fail("listing another file changes the project");
  }
  QStringList names = subprograms.keys();
  if (names.isEmpty()) {
    names.append("Step1");
  }
  QMap<QString, QString> mapping;
  for (auto it = devices.begin(); it != devices.end(); ++it) {
    mapping.insert(it.key(), "Generic");
  }
  project.importSDFsIntoProject(QFileInfo(path), names, mapping);
  const int entries = project.undoStack()->count();
  if (entries == 0) {
    if (project.saveToMem() != before) {
      fuzz::fail("a failed import changes the project");
    }
    return 0;
  }
  if (entries != 1 || project.undoStack()->text(0) != "Add subprograms") {
    fuzz::fail("an import is not one undo entry");
  }
  project.undoStack()->undo();
  if (project.saveToMem() != before) {
    fuzz::fail("undoing an import does not give the project back");
  }
  return 0;
}
