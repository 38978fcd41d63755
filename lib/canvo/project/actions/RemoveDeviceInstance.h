#ifndef CANVO_PROJECT_ACTIONS_REMOVEDEVICEINSTANCE_H
#define CANVO_PROJECT_ACTIONS_REMOVEDEVICEINSTANCE_H

#include "canvo/project/Device.h"
#include "canvo/project/actions/Action.h"

namespace canvo {
namespace project {
namespace actions {

/// Removes a device from its project; undo puts the same device back.
class RemoveDeviceInstance : public Action {
public:
  explicit RemoveDeviceInstance(const DevicePtr& device);
  void redo() override;
  void undo() override;

private:
  DevicePtr _device;
};

} // namespace actions
} // namespace project
} // namespace canvo

#endif
