#ifndef CANVO_SDF_MODEL_ACTIONS_SETDATA_H
#define CANVO_SDF_MODEL_ACTIONS_SETDATA_H

#include <QVariant>

#include "canvo/sdf/model/actions/Action.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

/// Writes one role of an item; the old value is read on the first redo unless given.
class SetData : public Action {
public:
  SetData(Model* model, const ModelItemPtr& item, const QVariant& value, DataRole role, const QString& text,
          CommandId id = SetDataId, bool merge = false);
  SetData(Model* model, const ModelItemPtr& item, const QVariant& value, const QVariant& oldValue,
          DataRole role, const QString& text, CommandId id = SetDataId, bool merge = false);

  void redo() override;
  void undo() override;

protected:
  QVariant _newValue;
  QVariant _oldValue;
  DataRole _role;
};

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo

#endif
