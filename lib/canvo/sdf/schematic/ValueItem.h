#ifndef CANVO_SDF_SCHEMATIC_VALUEITEM_H
#define CANVO_SDF_SCHEMATIC_VALUEITEM_H

#include <QGraphicsItem>
#include <QString>

#include "canvo/sdf/model/DataRole.h"

namespace canvo {
namespace sdf {
namespace schematic {

class Model;

/// The small label beside a port that shows the port variable's current value, level with the
/// port and following its block.
class ValueItem : public QGraphicsItem {
public:
  ValueItem(Model* scene, const model::ModelIndex& block, const model::ModelIndex& port);

  QRectF boundingRect() const override { return _box; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  void dataChanged(const QVariant& value, model::DataRole role);
  int side() const;
  void align(int n);
  void realign();
  void adjustBRect();
  /// Shown only while `visible` and the port is visible.
  void setVisible(bool visible);
  void setActorPos(const QPointF& position);
  void updateValue(const QString& text);
  static QString truncatedValue(const QString& text);

  QString text() const { return _text; }
  int textWidth() const { return _textWidth; }
  QPointF offset() const { return _offset; }
  const model::ModelIndex& port() const { return _port; }
  const model::ModelIndex& block() const { return _block; }

private:
  Model* _scene;
  model::ModelIndex _block;
  model::ModelIndex _port;
  int _sideCount = 0;
  QRectF _box;
  int _textWidth = 0;
  int _boxHeight;
  QString _text;
  QPointF _actorPos;
  QPointF _offset;
};

} // namespace schematic
} // namespace sdf
} // namespace canvo

#endif
