#ifndef CANVO_SDF_MODEL_STATEVARIABLEITEM_H
#define CANVO_SDF_MODEL_STATEVARIABLEITEM_H

#include "canvo/sdf/model/VariableItem.h"

namespace morlin {
namespace sdf {
class StateVariable;
}
} // namespace morlin

namespace canvo {
namespace sdf {
namespace model {

class StateVariableItem;
typedef boost::shared_ptr<StateVariableItem> StateVariableItemPtr;

/// The item of one state variable of a block.
class StateVariableItem : public VariableItem {
  Q_OBJECT
public:
  static StateVariableItemPtr create(Model* model, ModelItem* container,
                                     const boost::shared_ptr<morlin::sdf::StateVariable>& variable);
  ~StateVariableItem() override;

  const boost::shared_ptr<morlin::sdf::StateVariable>& getStateVariable() const { return _variable; }
  QString toolTipText() const;
  bool writeToModel() override { return false; }
  /// True while the project is edited (or there is none): a `ValueRole` set on the item then
  /// becomes the state variable's stored value.
  bool isEditing() const;

  void setData(const QVariant& value, DataRole role) override;
  QVariant data(DataRole role) const override;

private:
  StateVariableItem(Model* model, ModelItem* container,
                    const boost::shared_ptr<morlin::sdf::StateVariable>& variable);

  boost::shared_ptr<morlin::sdf::StateVariable> _variable;
};

} // namespace model
} // namespace sdf
} // namespace canvo

#endif
