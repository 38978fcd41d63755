#include "morlin/device/model/VariableDevice.h"

#include "tessil/Exception.h"

namespace morlin {
namespace device {
namespace model {

VariableDevice::VariableDevice(morlin::model::Project* project)
    : DeviceInstance(DeviceTypePtr(), project, util::XmlString("Variables"), nullptr) {}

VariableDevice::~VariableDevice() = default;

DeviceInstancePtr VariableDevice::create(morlin::model::Project*) { throw util::Exception("Not built yet."); }
void VariableDevice::insertActorVariants(const morlin::model::GlobalVariablePtr&) {}
void VariableDevice::removeActorVariants(const morlin::model::GlobalVariablePtr&) {}
void VariableDevice::renameActorVariants(const morlin::model::GlobalVariablePtr&) {}
void VariableDevice::on_notify(const observer::DataRole& role, const observer::Observable* source,
                               const tyk::core::variant::Variant& value) {
  DeviceInstance::on_notify(role, source, value);
}
bool VariableDevice::variantTypeIds(const util::XmlString&, util::XmlString&, util::XmlString&) {
  return false;
}

} // namespace model
} // namespace device
} // namespace morlin
