#ifndef CANVO_SDF_UNITDIALOG_ACTORVIEW_H
#define CANVO_SDF_UNITDIALOG_ACTORVIEW_H

#include <QGraphicsView>
#include <QList>
#include <QPointer>

namespace canvo {
namespace sdf {
namespace schematic {
class ActorItem;
class Model;
} // namespace schematic
namespace unitdialog {

/// A live preview of one block of the diagram scene: the block with its ports and value labels,
/// nothing else of the diagram, sized to the block plus a margin.
class ActorView : public QGraphicsView {
  Q_OBJECT
public:
  ActorView(schematic::ActorItem* actor, schematic::Model* scene, QWidget* parent);

  /// Whether the preview paints the item.
  bool toDraw(QGraphicsItem* item) const;

signals:
  /// The view's height changed by `delta` pixels (new minus old).
  void heightChanged(int delta);

public slots:
  void adjustSceneRect();
  void on_actor_leftMouseButtonToggled(bool pressed);

protected:
  void drawItems(QPainter* painter, int numItems, QGraphicsItem* items[],
                 const QStyleOptionGraphicsItem options[]) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  QPointer<schematic::ActorItem> _actor;
  QList<QGraphicsItem*> _valueItems;
};

} // namespace unitdialog
} // namespace sdf
} // namespace canvo

#endif
