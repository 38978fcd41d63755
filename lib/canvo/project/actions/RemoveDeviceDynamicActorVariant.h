#ifndef CANVO_PROJECT_ACTIONS_REMOVEDEVICEDYNAMICACTORVARIANT_H
#define CANVO_PROJECT_ACTIONS_REMOVEDEVICEDYNAMICACTORVARIANT_H

#include <QString>

#include "canvo/project/Device.h"
#include "morlin/device/model/DeviceInstance.h"
#include "canvo/project/actions/Action.h"

namespace canvo {
namespace project {
namespace actions {

/// Removes a dynamic unit variant of a device; undo puts back the very descriptors removed.
class RemoveDeviceDynamicActorVariant : public Action {
public:
  RemoveDeviceDynamicActorVariant(const DevicePtr& device, const QString& name);
  void redo() override;
  void undo() override;

private:
  DevicePtr _device;
  QString _name;
  morlin::device::model::DeviceInstance::ActorVariantList _variants;
};

} // namespace actions
} // namespace project
} // namespace canvo

#endif
