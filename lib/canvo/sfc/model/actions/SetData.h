#ifndef CANVO_SFC_MODEL_ACTIONS_SETDATA_H
#define CANVO_SFC_MODEL_ACTIONS_SETDATA_H

#include <QString>
#include <QVariant>

#include "canvo/project/actions/Action.h"
#include "canvo/sfc/model/Model.h"

namespace canvo {
namespace sfc {
namespace model {
namespace actions {

/// Sets one data role of a chart item; undo sets the value the first redo found.
class SetData : public project::actions::Action {
public:
  SetData(const ModelPtr& model, const ModelIndex& item, const QVariant& value, int role,
          const QString& text);
  void redo() override;
  void undo() override;

private:
  ModelPtr _model;
  ModelIndex _item;
  QVariant _value;
  QVariant _old;
  bool _oldKnown = false;
  int _role;
};

} // namespace actions
} // namespace model
} // namespace sfc
} // namespace canvo

#endif
