#ifndef CANVO_PROJECT_ACTIONS_SETDEVICEDYNAMICACTORVARIANTDISPLAYNAME_H
#define CANVO_PROJECT_ACTIONS_SETDEVICEDYNAMICACTORVARIANTDISPLAYNAME_H

#include <QString>

#include "canvo/project/Device.h"
#include "canvo/project/actions/Action.h"

namespace canvo {
namespace project {
namespace actions {

/// Sets the display name of a dynamic unit variant; undo sets the previous one.
class SetDeviceDynamicActorVariantDisplayName : public Action {
public:
  SetDeviceDynamicActorVariantDisplayName(const DevicePtr& device, const QString& name,
                                          const QString& displayName);
  void redo() override;
  void undo() override;

private:
  DevicePtr _device;
  QString _name;
  QString _oldDisplayName;
  QString _newDisplayName;
};

} // namespace actions
} // namespace project
} // namespace canvo

#endif
