#ifndef CANVO_PROJECT_ACTIONS_RENAMEDEVICEINSTANCE_H
#define CANVO_PROJECT_ACTIONS_RENAMEDEVICEINSTANCE_H

#include <QString>

#include "canvo/project/Device.h"
#include "canvo/project/actions/Action.h"

namespace canvo {
namespace project {
namespace actions {

/// Renames a device instance; the model makes the name unique within the project, and a redo
/// after an undo uses the name the model derived.
class RenameDeviceInstance : public Action {
public:
  RenameDeviceInstance(const DevicePtr& device, const QString& name);
  void redo() override;
  void undo() override;

private:
  DevicePtr _device;
  QString _oldName;
  QString _newName;
};

} // namespace actions
} // namespace project
} // namespace canvo

#endif
