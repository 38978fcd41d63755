/*
 * Makes a project's global variables usable in diagrams by offering a reader and a writer unit
 * variant for each variable with a supported data type. The factory subscribes the device to the
 * project and adds variants for the variables already there; later additions, removals and renames
 * arrive as notifications and lead to the matching method. Three maps keyed by the variable hold
 * its reader variants, writer variants and writer resource. Their entries outlive a removal, so a
 * variable that comes back gets its former variants.
 */
#include "morlin/device/model/VariableDevice.h"

#include <string>

#include "morlin/model/ActorVariantDoesNotExist.h"
#include "morlin/model/ActorVariantIsInUse.h"
#include "morlin/model/Project.h"
#include "morlin/model/Type.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "tessil/Log.h"

namespace morlin {
namespace device {
namespace model {

using tyk::core::variant::Variant;

namespace {

// The leading space is part of the suffix: a variable "speed" gives the variants "speed reader"
// and "speed writer". Adding, removing and checking rebuild the names from these suffixes, so they
// must agree everywhere.
const char* const readerSuffix = " reader";
const char* const writerSuffix = " writer";

// The roles of the project's global variables that the device follows.
const observer::DataRole followedRoles[] = {
    observer::GLOBAL_VARIABLE_ADDED, observer::GLOBAL_VARIABLE_REMOVED, observer::GLOBAL_VARIABLE_RENAMED};

// A value of another type gives a null pointer, which the insert, remove and rename methods accept
// and ignore.
morlin::model::GlobalVariablePtr globalVariableOf(const Variant& value) {
  bool ok = false;
  const morlin::model::GlobalVariablePtr variable = value.get<morlin::model::GlobalVariablePtr>(&ok);
  return ok ? variable : morlin::model::GlobalVariablePtr();
}

util::XmlString variantName(const morlin::model::GlobalVariablePtr& variable, const char* suffix) {
  return util::XmlString(variable->getVarName() + suffix);
}

void warnNoVariants(const morlin::model::GlobalVariablePtr& variable, const tyk::core::Message& why) {
  tessil::Log::singleton() << tessil::Log::Warning
                           << TYK_MESSAGE(
                                  "morlin::device::VariableDevice",
                                  "The global variable \"%1\" cannot be read or written by diagrams: %2")
                                  .arg(variable->getVarName())
                                  .arg(why)
                           << '\n';
}

} // namespace

// The device has no device type, hence the null pointer; its variants are added dynamically
// instead.
VariableDevice::VariableDevice(morlin::model::Project* project)
    : DeviceInstance(DeviceTypePtr(), project, util::XmlString("Variables"), nullptr) {}

VariableDevice::~VariableDevice() {
  // The project was given a raw pointer to this device, so the device must withdraw it before it
  // goes. Without a project nothing was registered.
  if (morlin::model::Project* project = getProject()) {
    for (const observer::DataRole role : followedRoles) {
      project->deregisterObserver(role, this);
    }
  }
}

// Both ways of making a project call this: a new project once its execution mode is set, a read
// one after its global variables and device instances and before its diagrams.
DeviceInstancePtr VariableDevice::create(morlin::model::Project* project) {
  const boost::shared_ptr<VariableDevice> device(new VariableDevice(project));
  device->completeConstruction();
  // A device without a project is still returned, but it has no variants and follows no changes.
  if (project) {
    for (const observer::DataRole role : followedRoles) {
      project->registerObserver(role, device.get());
    }
    for (auto it = project->getGlobalVariablesBegin(); it != project->getGlobalVariablesEnd(); ++it) {
      device->insertActorVariants(morlin::model::Project::globalVariableFromIterator(it));
    }
  }
  return device;
}

// Finds the unit type ids for a data type: "pose" gives a reader id ending in "Reader Pose" and a
// writer id ending in "Writer Pose". For a data type not in the table it returns false and leaves
// both output arguments as they were.
bool VariableDevice::variantTypeIds(const util::XmlString& dataTypeXmlId, util::XmlString& readerTypeId,
                                    util::XmlString& writerTypeId) {
  static const struct {
    const char* dataType;
    const char* suffix;
  } kinds[] = {{"float", "Float"}, {"pose", "Pose"}, {"string", "String"}, {"floatvector", "FloatVector"}};
  for (const auto& kind : kinds) {
    if (dataTypeXmlId == util::XmlString(kind.dataType)) {
      readerTypeId = util::XmlString(std::string("TYK GmbH Global Variable Reader ") + kind.suffix);
      writerTypeId = util::XmlString(std::string("TYK GmbH Global Variable Writer ") + kind.suffix);
      return true;
    }
  }
  return false;
}

// A first insertion needs a supported data type and both units in the library; otherwise it logs a
// warning and adds nothing. The maps are filled only after both variants exist, so an entry in
// them means that the pair was once made.
void VariableDevice::insertActorVariants(const morlin::model::GlobalVariablePtr& variable) {
  if (!variable) {
    return;
  }
  const auto reader = _readerVariants.find(variable);
  const auto writer = _writerVariants.find(variable);
  if (reader != _readerVariants.end() && writer != _writerVariants.end()) {
    // The variable comes back: the very variants and resource it had.
    reinsertDynamicActorVariant(reader->second, DeviceResourcePtr());
    reinsertDynamicActorVariant(writer->second, _writerResources[variable]);
    return;
  }
  const morlin::model::TypePtr type = variable->getType();
  util::XmlString readerTypeId;
  util::XmlString writerTypeId;
  // The null test comes first so that a variable without a type is reported, with an empty type
  // name, instead of being dereferenced.
  if (!type || !variantTypeIds(type->getXmlId(false), readerTypeId, writerTypeId)) {
    warnNoVariants(variable, TYK_MESSAGE("morlin::device::VariableDevice",
                                         "there are no reader and writer units for its data type \"%1\".")
                                 .arg(type ? type->getXmlId(false).toStdString() : std::string()));
    return;
  }
  const sdf::ActorTypeRegistry* units = sdf::ActorTypeRegistry::singleton();
  // Both units are looked up before either variant is added, so a missing writer unit cannot leave
  // a reader on its own.
  if (!units->getId(readerTypeId) || !units->getId(writerTypeId)) {
    warnNoVariants(variable, TYK_MESSAGE("morlin::device::VariableDevice",
                                         "the units \"%1\" and \"%2\" are not in the unit library.")
                                 .arg(readerTypeId.toStdString())
                                 .arg(writerTypeId.toStdString()));
    return;
  }
  const util::XmlString actorName(variable->getVarName());
  const ActorVariantList readers =
      addDynamicActorVariant(variantName(variable, readerSuffix), readerTypeId, true, false, actorName,
                             util::XmlString(), 0, nullptr);
  DeviceResourcePtr resource;
  ActorVariantList writers;
  try {
    // Unlike the reader, the writer comes with a resource, returned through the last argument and
    // kept so that a reinsertion can pass the same one again.
    writers = addDynamicActorVariant(variantName(variable, writerSuffix), writerTypeId, true, false,
                                     actorName, util::XmlString(), 1, &resource);
  } catch (...) {
    // Both variants or neither.
    removeDynamicActorVariant(variantName(variable, readerSuffix));
    throw;
  }
  _readerVariants[variable] = readers;
  _writerVariants[variable] = writers;
  _writerResources[variable] = resource;
}

void VariableDevice::removeActorVariants(const morlin::model::GlobalVariablePtr& variable) {
  // A variable that never got variants, for example because of its data type, has no entry and can
  // be removed without complaint.
  if (!variable || _readerVariants.find(variable) == _readerVariants.end()) {
    return;
  }
  // Both are checked before either goes, so a refusal leaves the two in place.
  checkActorVariantsRemovable(variable);
  // The removed variants are stored back under the variable instead of being dropped;
  // insertActorVariants finds them there and reinserts them.
  _readerVariants[variable] = removeDynamicActorVariant(variantName(variable, readerSuffix));
  _writerVariants[variable] = removeDynamicActorVariant(variantName(variable, writerSuffix));
}

// Throws when either variant is absent or still used at least once, and changes nothing itself, so
// it can also serve to ask beforehand whether a removal would be refused. A null variable or one
// without an entry passes.
void VariableDevice::checkActorVariantsRemovable(const morlin::model::GlobalVariablePtr& variable) const {
  if (!variable || _readerVariants.find(variable) == _readerVariants.end()) {
    return;
  }
  for (const util::XmlString& name :
       {variantName(variable, readerSuffix), variantName(variable, writerSuffix)}) {
    if (!hasDynamicActorVariant(name)) {
      throw ActorVariantDoesNotExist(instanceName().toStdString(), name.toStdString());
    }
    if (getActorVariantGlobalUseCount(name.toStdString().c_str()) >= 1) {
      throw ActorVariantIsInUse(instanceName().toStdString(), name.toStdString());
    }
  }
}

// Runs after the variable has taken its new name, so the old variant names can no longer be built
// from it and are read from the stored variants instead. When "speed" becomes "velocity", "speed
// reader" is found in the map and renamed to "velocity reader", and the writer likewise.
void VariableDevice::renameActorVariants(const morlin::model::GlobalVariablePtr& variable) {
  if (!variable) {
    return;
  }
  const util::XmlString actorName(variable->getVarName());
  const auto rename = [&](const VariantContainer& variants, const char* suffix) {
    const auto entry = variants.find(variable);
    if (entry == variants.end() || entry->second.isEmpty()) {
      return;
    }
    const util::XmlString current = entry->second.at(0)->variantName();
    const util::XmlString wanted = variantName(variable, suffix);
    // Skipping an unchanged name makes a repeated notification harmless, and a variant not
    // currently in the device is not renamed.
    if (current != wanted && hasDynamicActorVariant(current)) {
      renameDynamicActorVariant(current, wanted, actorName, nullptr);
    }
  };
  rename(_readerVariants, readerSuffix);
  rename(_writerVariants, writerSuffix);
}

void VariableDevice::on_notify(const observer::DataRole& role, const observer::Observable* source,
                               const Variant& value) {
  switch (role) {
  case observer::GLOBAL_VARIABLE_ADDED:
    insertActorVariants(globalVariableOf(value));
    break;
  case observer::GLOBAL_VARIABLE_REMOVED:
    // An exception for a variant still in use is not caught here; it travels back to whoever sent
    // the notification.
    removeActorVariants(globalVariableOf(value));
    break;
  case observer::GLOBAL_VARIABLE_RENAMED:
    renameActorVariants(globalVariableOf(value));
    break;
  default:
    // Roles other than the three followed here are left to the base class.
    DeviceInstance::on_notify(role, source, value);
    break;
  }
}

} // namespace model
} // namespace device
} // namespace morlin
