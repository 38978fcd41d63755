/*
 * Declares a model item made of a text and a position, which adds its own XML output to the
 * role-based reading and writing of ModelItem.
 */
#ifndef CANVO_SDF_MODEL_TEXTITEM_H
#define CANVO_SDF_MODEL_TEXTITEM_H

#include <QPointF>
#include <QString>

#include "canvo/sdf/model/ModelItem.h"

namespace canvo {
namespace sdf {
namespace model {

class TextItem;
typedef boost::shared_ptr<TextItem> TextItemPtr;

/// A comment placed on the diagram, always on the grid.
class TextItem : public ModelItem {
  Q_OBJECT
public:
  // The constructor is private, so code outside the class gets an item only through this call,
  // already held by a shared pointer.
  static TextItemPtr create(Model* model, ModelItem* parent, const QString& text, const QPointF& position);

  void setData(const QVariant& value, DataRole role) override;
  QVariant data(DataRole role) const override;
  void toXml(XERCES_CPP_NAMESPACE::DOMElement* parent,
             const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session) override;

private:
  TextItem(Model* model, ModelItem* parent, const QString& text, const QPointF& position);

  QPointF _position;
  QString _text;
};

} // namespace model
} // namespace sdf
} // namespace canvo

#endif
