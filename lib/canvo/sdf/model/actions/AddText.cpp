/*
 * Undo command for a comment, made either from a text and a position or from an existing item. In
 * the first case there is no item until redo has run once.
 */
#include "canvo/sdf/model/actions/AddText.h"

#include <QCoreApplication>

#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/model/TextItem.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

namespace {
QString textOf(Model* model, const QString& text) {
  return QCoreApplication::translate("canvo::sdf::model::actions::AddText", "Add text \"%1\" to \"%2\".")
      .arg(text, model->data(ModelIndex::null, NameRole).toString());
}
} // namespace

AddText::AddText(Model* model, const QString& text, const QPointF& position)
    : Action(model, ModelItemPtr(), AddTextId, false), _position(position), _text(text) {
  setText(textOf(model, text));
}

// Position and text are copied from the item, but redo goes by the item itself.
AddText::AddText(Model* model, const ModelItemPtr& item)
    : Action(model, item, AddTextId, false), _position(item->data(PositionRole).toPointF()),
      _text(item->data(TextRole).toString()) {
  setText(textOf(model, _text));
}

void AddText::redo() {
  if (!_modelItem) {
    _modelItem = _model->addTextItem(_position, _text);
  } else if (!_model->item(_modelItem->index())) {
    // Reached after an undo; an item that still stands in the model is left alone.
    _model->addTextItem(_modelItem);
  }
}

void AddText::undo() { _model->removeTextItem(_modelItem); }

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo
