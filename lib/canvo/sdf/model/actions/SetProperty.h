#ifndef CANVO_SDF_MODEL_ACTIONS_SETPROPERTY_H
#define CANVO_SDF_MODEL_ACTIONS_SETPROPERTY_H

#include <string>

#include "canvo/sdf/model/actions/Action.h"
#include "tyk/core/variant/Variant.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

/// Sets one property of a connector or state variable.
class SetProperty : public Action {
public:
  SetProperty(Model* model, const ModelItemPtr& item, const std::string& name,
              const tyk::core::variant::Variant& value);

  void redo() override;
  void undo() override;

private:
  std::string _name;
  tyk::core::variant::Variant _newValue;
  tyk::core::variant::Variant _oldValue;
  bool _haveOld = false;
};

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo

#endif
