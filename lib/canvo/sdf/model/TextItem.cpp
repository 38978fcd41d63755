/*
 * Holds a piece of text in the diagram together with its position. Both the constructor and
 * setData() pass the position through onGrid() with the model's grid size, so the stored point is
 * the adjusted one, which data() returns and toXml() writes.
 */
#include "canvo/sdf/model/TextItem.h"

#include <xercesc/dom/DOM.hpp>

#include "canvo/Grid.h"
#include "canvo/sdf/model/Model.h"
#include "tessil/XmlString.h"

using namespace XERCES_CPP_NAMESPACE;

namespace canvo {
namespace sdf {
namespace model {

namespace {
const char* const TextModelNamespace = "http://vantel.invalid/schema/model";
}

// The grid size is read from the model at once, so the model must not be null here.
TextItem::TextItem(Model* model, ModelItem* parent, const QString& text, const QPointF& position)
    : ModelItem(model, parent, TextType, nullptr), _position(onGrid(position, model->gridSize())),
      _text(text) {}

TextItemPtr TextItem::create(Model* model, ModelItem* parent, const QString& text, const QPointF& position) {
  TextItemPtr item(new TextItem(model, parent, text, position));
  registerItem(model, item, parent, nullptr);
  return item;
}

// Roles other than position and text are ignored, and nothing is announced from here:
// dataChanged() is a separate call.
void TextItem::setData(const QVariant& value, DataRole role) {
  if (role == PositionRole) {
    _position = onGrid(value.toPointF(), model()->data(ModelIndex::null, GridSizeRole).toDouble());
  } else if (role == TextRole) {
    _text = value.toString();
  }
}

QVariant TextItem::data(DataRole role) const {
  switch (role) {
  case PositionRole:
    return _position;
  case TextRole:
    return _text;
  default:
    return ModelItem::data(role);
  }
}

void TextItem::toXml(DOMElement* parent,
                     const boost::shared_ptr<morlin::gen::session::SerializationIdSession>&) {
  DOMElement* const text = parent->getOwnerDocument()->createElementNS(util::XmlString(TextModelNamespace),
                                                                       util::XmlString("md:text"));
  parent->appendChild(text);
  // The coordinates passed in below are cast to whole numbers, which cuts towards zero: 12.75 is
  // written as 12 and -12.75 as -12.
  const auto set = [text](const char* name, const std::string& value) {
    text->setAttributeNS(util::XmlString(TextModelNamespace), util::XmlString(name), util::XmlString(value));
  };
  set("md:x", std::to_string(static_cast<long long>(_position.x())));
  set("md:y", std::to_string(static_cast<long long>(_position.y())));
  set("md:text", _text.toStdString());
}

} // namespace model
} // namespace sdf
} // namespace canvo
