#ifndef CANVO_PROJECT_ACTIONS_SETDEVICEVARIABLEPROPERTY_H
#define CANVO_PROJECT_ACTIONS_SETDEVICEVARIABLEPROPERTY_H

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

/// Sets a property of a device variable; undo sets the value the property had at the redo.
class SetDeviceVariableProperty : public Action {
public:
  SetDeviceVariableProperty(const boost::shared_ptr<morlin::device::model::DeviceInstance>& instance,
                            const boost::shared_ptr<morlin::model::Variable>& variable,
                            const std::string& property, const tyk::core::variant::Variant& value);
  void redo() override;
  void undo() override;

private:
  boost::shared_ptr<morlin::model::Variable> _variable;
  std::string _property;
  tyk::core::variant::Variant _newValue;
  tyk::core::variant::Variant _oldValue;
};

} // namespace actions
} // namespace project
} // namespace canvo

#endif
