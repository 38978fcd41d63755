#ifndef CANVO_PROJECT_ACTIONS_REMOVEDEVICEDYNAMICVARIABLE_H
#define CANVO_PROJECT_ACTIONS_REMOVEDEVICEDYNAMICVARIABLE_H

#include <QString>

#include "canvo/project/Device.h"
#include "morlin/device/model/DeviceInstance.h"
#include "canvo/project/actions/Action.h"

namespace canvo {
namespace project {
namespace actions {

/// Removes a dynamic input or output of a device; undo puts back the very variable removed.
class RemoveDeviceDynamicVariable : public Action {
public:
  RemoveDeviceDynamicVariable(const DevicePtr& device, const QString& name,
                              morlin::device::model::DeviceInstance::VarT kind);
  void redo() override;
  void undo() override;

private:
  DevicePtr _device;
  QString _name;
  morlin::device::model::DeviceInstance::VarT _kind;
  boost::shared_ptr<morlin::model::Variable> _variable;
};

} // namespace actions
} // namespace project
} // namespace canvo

#endif
