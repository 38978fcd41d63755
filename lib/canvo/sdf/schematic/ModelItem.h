#ifndef CANVO_SDF_SCHEMATIC_MODELITEM_H
#define CANVO_SDF_SCHEMATIC_MODELITEM_H

#include <QColor>
#include <QList>
#include <QPointF>
#include <QVariant>

#include "canvo/sdf/model/DataRole.h"

class QGraphicsItem;

namespace canvo {
namespace sdf {
namespace schematic {

class Model;

/// The base of every diagram scene item that stands for an index of the editing model, and of the
/// scene's root and containers: it links the item to its scene, index, parent and children and
/// keeps the scene's lookup from index to item up to date.
class ModelItem {
public:
  static const QColor selectedColor;
  static const QColor selectedColorDark;
  static const QColor deselectedColor;
  static const QColor deselectedColorDark;
  static const double lineItemZValue;
  static const double lineItemSelectedZValue;
  static const double actorItemZValue;
  static const double actorItemSelectedZValue;

  ModelItem();
  ModelItem(Model* scene, ModelItem* parent, const model::ModelIndex& index);
  /// Deletes the children, then leaves the parent and the scene's lookup.
  virtual ~ModelItem();
  ModelItem(const ModelItem&) = delete;
  ModelItem& operator=(const ModelItem&) = delete;

  /// One role of the item's index changed to `value`.
  virtual void dataChanged(const QVariant& value, model::DataRole role);
  virtual void translate();
  virtual void startTemporaryMove() {}
  virtual void performTemporaryMove(const QPointF& delta) { Q_UNUSED(delta); }
  virtual void finishTemporaryMove() {}

  ModelItem* child(int i) const { return _children.value(i, nullptr); }
  int numChildren() const { return _children.size(); }
  ModelItem* parent() const { return _parent; }
  const model::ModelIndex& index() const { return _index; }
  int row() const;
  Model* diagramScene() const { return _scene; }

  /// The hook for the "Show shadow" state; shadows are not drawn.
  static void setShadow(QGraphicsItem* item, bool on);

protected:
  Model* _scene = nullptr;
  model::ModelIndex _index;

private:
  ModelItem* _parent = nullptr;
  QList<ModelItem*> _children;
};

} // namespace schematic
} // namespace sdf
} // namespace canvo

#endif
