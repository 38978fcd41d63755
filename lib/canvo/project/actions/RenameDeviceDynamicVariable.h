#ifndef CANVO_PROJECT_ACTIONS_RENAMEDEVICEDYNAMICVARIABLE_H
#define CANVO_PROJECT_ACTIONS_RENAMEDEVICEDYNAMICVARIABLE_H

#include <QString>

#include "canvo/project/Device.h"
#include "morlin/device/model/DeviceInstance.h"
#include "canvo/project/actions/Action.h"

namespace canvo {
namespace project {
namespace actions {

/// Renames a dynamic input or output of a device. Undo and redo move the same two variable objects
/// back and forth, so connections and values that refer to them survive.
class RenameDeviceDynamicVariable : public Action {
public:
  RenameDeviceDynamicVariable(const DevicePtr& device, const QString& oldName, const QString& newName,
                              morlin::device::model::DeviceInstance::VarT kind);
  void redo() override;
  void undo() override;

private:
  DevicePtr _device;
  QString _oldName;
  QString _newName;
  morlin::device::model::DeviceInstance::VarT _kind;
  boost::shared_ptr<morlin::model::Variable> _oldVariable;
  boost::shared_ptr<morlin::model::Variable> _newVariable;
};

} // namespace actions
} // namespace project
} // namespace canvo

#endif
