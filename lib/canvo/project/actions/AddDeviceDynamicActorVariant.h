#ifndef CANVO_PROJECT_ACTIONS_ADDDEVICEDYNAMICACTORVARIANT_H
#define CANVO_PROJECT_ACTIONS_ADDDEVICEDYNAMICACTORVARIANT_H

#include <QString>

#include "canvo/project/Device.h"
#include "morlin/device/model/DeviceInstance.h"
#include "canvo/project/actions/Action.h"

namespace canvo {
namespace project {
namespace actions {

/// Adds a dynamic unit variant to a device; redo after undo puts back the very descriptors the
/// first redo made.
class AddDeviceDynamicActorVariant : public Action {
public:
  AddDeviceDynamicActorVariant(const DevicePtr& device, const QString& name, const QString& unitTypeId,
                               bool displayName, bool allowRename, const QString& unitName,
                               const QString& guiName);
  void redo() override;
  void undo() override;

private:
  DevicePtr _device;
  QString _name;
  QString _unitTypeId;
  bool _displayName;
  bool _allowRename;
  QString _unitName;
  QString _guiName;
  morlin::device::model::DeviceInstance::ActorVariantList _variants;
};

} // namespace actions
} // namespace project
} // namespace canvo

#endif
