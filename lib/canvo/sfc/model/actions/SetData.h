#ifndef CANVO_SFC_MODEL_ACTIONS_SETDATA_H
#define CANVO_SFC_MODEL_ACTIONS_SETDATA_H

#include <QString>
#include <QVariant>

#include "canvo/sfc/model/actions/Action.h"

namespace canvo {
namespace sfc {
namespace model {
namespace actions {

/// Sets one data role of one chart item through the editor model; undo sets the value that the
/// last redo found.
class SetData : public Action {
public:
  SetData(Model* model, const ModelItemPtr& item, const QVariant& value, DataRole role, CommandId id,
          bool merge);
  SetData(Model* model, const ModelItemPtr& item, const QVariant& value, DataRole role, const QString& text);
  void redo() override;
  void undo() override;

private:
  ModelItemPtr _item;
  QVariant _value;
  QVariant _oldValue;
  DataRole _role;
};

} // namespace actions
} // namespace model
} // namespace sfc
} // namespace canvo

#endif
