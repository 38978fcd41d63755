#ifndef CANVO_SDF_MODEL_VARIABLEITEM_H
#define CANVO_SDF_MODEL_VARIABLEITEM_H

#include <string>

#include "canvo/project/Variable.h"
#include "canvo/sdf/model/ModelItem.h"

namespace canvo {
namespace sdf {
namespace model {

class ActorItem;

/// The common part of connector and state-variable items: name, type, value and properties of one
/// variable of a block, with its notifications turned into roles.
class VariableItem : public ModelItem, public project::Variable {
  Q_OBJECT
public:
  ~VariableItem() override;

  ActorItem* actorItem() const;
  project::Project* project() const override;
  /// Records an undoable change of the value when the item takes writes and the value differs.
  void write(const tyk::core::variant::Variant& value) override;
  /// The text of the undo command that sets the variable to the value.
  QString setValueText(const tyk::core::variant::Variant& value) const;
  tyk::core::variant::Variant getVariableProperty(const std::string& name) const;
  /// Undoable for the properties that allow it, immediate for the others; answers true.
  bool setVariableProperty(const std::string& name, const tyk::core::variant::Variant& value);

  void setData(const QVariant& value, DataRole role) override;
  QVariant data(DataRole role) const override;
  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* sender,
                 const tyk::core::variant::Variant& value) override;

protected:
  VariableItem(Model* model, ModelItem* parent, morlin::model::Variable* variable, ItemType type,
               Registration registration = RoleRegistrations);

  /// The value as display text; a null text when it does not convert to the variable's type.
  QString valueText() const;
};

} // namespace model
} // namespace sdf
} // namespace canvo

#endif
