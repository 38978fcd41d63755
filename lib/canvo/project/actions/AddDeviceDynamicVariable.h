#ifndef CANVO_PROJECT_ACTIONS_ADDDEVICEDYNAMICVARIABLE_H
#define CANVO_PROJECT_ACTIONS_ADDDEVICEDYNAMICVARIABLE_H

#include <QString>

#include "canvo/project/Device.h"
#include "morlin/device/model/DeviceInstance.h"
#include "canvo/project/actions/Action.h"

namespace canvo {
namespace project {
namespace actions {

/// Adds a dynamic input or output to a device; redo after undo puts back the very variable the
/// first redo made. A data type the catalogue does not know is refused with an exception.
class AddDeviceDynamicVariable : public Action {
public:
  AddDeviceDynamicVariable(const DevicePtr& device, const QString& name, const QString& typeId,
                           morlin::device::model::DeviceInstance::VarT kind);
  void redo() override;
  void undo() override;

private:
  DevicePtr _device;
  QString _name;
  QString _typeId;
  morlin::device::model::DeviceInstance::VarT _kind;
  boost::shared_ptr<morlin::model::Variable> _variable;
};

} // namespace actions
} // namespace project
} // namespace canvo

#endif
