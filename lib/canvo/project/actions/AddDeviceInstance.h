#ifndef CANVO_PROJECT_ACTIONS_ADDDEVICEINSTANCE_H
#define CANVO_PROJECT_ACTIONS_ADDDEVICEINSTANCE_H

#include "canvo/project/Device.h"
#include "canvo/project/actions/Action.h"

namespace canvo {
namespace project {
namespace actions {

/// Adds a device to its project; undo removes it, and redo puts the same device back.
class AddDeviceInstance : public Action {
public:
  explicit AddDeviceInstance(const DevicePtr& device);
  void redo() override;
  void undo() override;

private:
  DevicePtr _device;
};

} // namespace actions
} // namespace project
} // namespace canvo

#endif
