#ifndef CANVO_SDF_MODEL_ACTIONS_ADDTEXT_H
#define CANVO_SDF_MODEL_ACTIONS_ADDTEXT_H

#include <QPointF>
#include <QString>

#include "canvo/sdf/model/actions/Action.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

/// Adds a comment: the first redo makes it, later ones put the same item back.
class AddText : public Action {
public:
  AddText(Model* model, const QString& text, const QPointF& position);
  AddText(Model* model, const ModelItemPtr& item);

  void redo() override;
  void undo() override;
  const ModelItemPtr& textItem() const { return _modelItem; }

private:
  QPointF _position;
  QString _text;
};

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo

#endif
