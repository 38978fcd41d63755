#ifndef CANVO_SFC_SCHEMATIC_MODELITEM_H
#define CANVO_SFC_SCHEMATIC_MODELITEM_H

#include <QGraphicsItem>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QVariant>

#include "canvo/sfc/model/Model.h"

class QAction;

namespace canvo {
namespace sfc {
namespace schematic {

class Model;

/// The base of every chart scene item: the chart index it shows, its place on the grid, its
/// outline width and extent, whether it is selected, and its own context-menu actions.
class ModelItem : public QObject, public QGraphicsItem {
  Q_OBJECT
  Q_INTERFACES(QGraphicsItem)
public:
  static const double cellWidth;
  static const double cellHeight;

  ModelItem(Model* scene, const sfc::model::ModelIndex& index, const QRectF& rect);

  sfc::model::ModelIndex index() const { return _index; }
  int row() const;
  int col() const;
  QPointF position() const;
  bool isSelected() const { return _selected; }
  /// Sets the flag and repaints the whole scene.
  void setSelected(bool selected);
  static bool lessThan(ModelItem* a, ModelItem* b);

  Model* chartScene() const { return _scene; }
  double penWidth() const { return _penWidth; }
  QRectF rect() const { return _rect; }
  const QList<QAction*>& contextActions() const { return _contextActions; }

  /// A tool tip that shows the text as it is, markup included.
  static QString plainToolTip(const QString& text);

  virtual void updateLayout() {}
  virtual void dataChanged(const QVariant& value, int role);

  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
  void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
  /// Refuses QGraphicsScene's own selection: the scene keeps a selection of its own.
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
  /// The rectangle grown by half the pen width on every side.
  QRectF penBoundingRect() const;
  QVariant chartData(int role) const;

  Model* _scene;
  sfc::model::ModelIndex _index;
  double _penWidth = 1.0;
  QRectF _rect;
  bool _selected = false;
  QList<QAction*> _contextActions;
};

} // namespace schematic
} // namespace sfc
} // namespace canvo

#endif
