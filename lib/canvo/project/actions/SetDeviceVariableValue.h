#ifndef CANVO_PROJECT_ACTIONS_SETDEVICEVARIABLEVALUE_H
#define CANVO_PROJECT_ACTIONS_SETDEVICEVARIABLEVALUE_H

#include <string>

#include <QString>

#include <boost/shared_ptr.hpp>

#include "tyk/core/variant/Variant.h"

namespace morlin {
namespace device {
namespace model {
class DeviceInstance;
}
} // namespace device
namespace model {
class Variable;
}
} // namespace morlin

#include "canvo/project/actions/Action.h"

namespace canvo {
namespace project {
namespace actions {

/// Stores a value in a device variable; undo stores the value the variable held at the redo.
class SetDeviceVariableValue : public Action {
public:
  SetDeviceVariableValue(const boost::shared_ptr<morlin::device::model::DeviceInstance>& instance,
                         const boost::shared_ptr<morlin::model::Variable>& variable,
                         const tyk::core::variant::Variant& value);
  void redo() override;
  void undo() override;

private:
  boost::shared_ptr<morlin::device::model::DeviceInstance> _instance;
  boost::shared_ptr<morlin::model::Variable> _variable;
  tyk::core::variant::Variant _newValue;
  tyk::core::variant::Variant _oldValue;
};

} // namespace actions
} // namespace project
} // namespace canvo

#endif
