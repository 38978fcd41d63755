#ifndef MORLIN_DEVICE_MODEL_VARIABLEDEVICE_H
#define MORLIN_DEVICE_MODEL_VARIABLEDEVICE_H

#include <map>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/GlobalVariable.h"

namespace morlin {
namespace device {
namespace model {

/// The project's pseudo-device "Variables": for every global variable a reader unit variant and a
/// writer unit variant (the writer with a dedicated resource of 1, so a diagram has at most one
/// writer per variable). It follows the project's global variables and keeps removed variants
/// and resources so that a variable that comes back (undo) gets the very same ones.
class VariableDevice : public DeviceInstance {
public:
  typedef std::map<morlin::model::GlobalVariablePtr, ActorVariantList> VariantContainer;
  typedef std::map<morlin::model::GlobalVariablePtr, DeviceResourcePtr> ResourceContainer;

  /// The project's global-variables device, with the variants of the variables it has already.
  static DeviceInstancePtr create(morlin::model::Project* project);
  ~VariableDevice() override;

  /// Adds (or puts back) the reader and writer variants of the variable. A variable of a data
  /// type without reader and writer units gets none; a Warning says so.
  void insertActorVariants(const morlin::model::GlobalVariablePtr& variable);
  /// Removes both variants, keeping them for a later insertActorVariants. Throws
  /// ActorVariantIsInUse, having removed neither, when a unit uses the reader or the writer.
  void removeActorVariants(const morlin::model::GlobalVariablePtr& variable);
  /// Throws what removeActorVariants would throw, changing nothing: the project asks this before
  /// it lets a variable go, so a refused removal leaves the variable where it was.
  void checkActorVariantsRemovable(const morlin::model::GlobalVariablePtr& variable) const;
  /// Renames both variants after the variable's (new) name.
  void renameActorVariants(const morlin::model::GlobalVariablePtr& variable);

  void on_notify(const observer::DataRole& role, const observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

  /// The unit type XML ids of the reader and writer of a data type; false for a data type
  /// without them.
  static bool variantTypeIds(const util::XmlString& dataTypeXmlId, util::XmlString& readerTypeId,
                             util::XmlString& writerTypeId);

  const VariantContainer& readerVariants() const { return _readerVariants; }
  const VariantContainer& writerVariants() const { return _writerVariants; }
  const ResourceContainer& writerResources() const { return _writerResources; }

private:
  explicit VariableDevice(morlin::model::Project* project);

  VariantContainer _readerVariants;
  VariantContainer _writerVariants;
  ResourceContainer _writerResources;
};

} // namespace model
} // namespace device
} // namespace morlin

#endif
