#ifndef CANVO_SDF_SCHEMATIC_MODEL_H
#define CANVO_SDF_SCHEMATIC_MODEL_H

#include <memory>

#include <QGraphicsScene>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QVariant>

#include <boost/shared_ptr.hpp>

#include "canvo/routing/Router.h"
#include "canvo/sdf/model/Model.h"

class QGraphicsRectItem;

namespace canvo {
namespace sdf {
namespace model {
class DragActorDescriptor;
}
namespace schematic {

class ActorItem;
class LineItem;
class Model;
class ModelItem;
class NetItem;
class TextItem;
typedef boost::shared_ptr<Model> ModelPtr;

/// The graphics scene of one diagram: one item per block, line and comment of the editing model,
/// lines routed orthogonally around blocks and comments in routing transactions, and the user's
/// gestures turned into undoable commands of the editing model.
class Model : public QGraphicsScene {
  Q_OBJECT
public:
  static ModelPtr create(const model::ModelPtr& model);
  ~Model() override;

  model::ModelPtr model() const { return _model; }
  routing::Router* router() const { return _router.get(); }
  NetItem* netItem() const { return _netItem; }
  ModelItem* item(const model::ModelIndex& index) const { return _itemLookup.value(index.toUnsignedInt(), nullptr); }
  void registerItem(const model::ModelIndex& index, ModelItem* item);
  void unregisterItem(const model::ModelIndex& index);
  QVariant data(const model::ModelIndex& index, model::DataRole role) const;
  QVariant data(model::DataRole role) const;
  void setData(const model::ModelIndex& index, const QVariant& value, model::DataRole role);

  bool isProtected() const;
  bool isReadOnly() const;
  bool isHidden() const;
  /// Protected and the project's password not given: nothing of the diagram may be changed.
  bool isLocked() const;
  bool isConnectable(const model::ModelIndex& a, const model::ModelIndex& b) const;
  bool showData() const { return _model->showData(); }
  bool showToolTips() const { return _model->showToolTips(); }
  QPointF contextMenuPosition() const { return _menuPoint; }
  int numItemsSelected() const { return selectedItems().size(); }
  bool isSelectionEmpty() const { return selectedItems().isEmpty(); }
  /// The scene rectangle around every block and comment; empty without any.
  QRectF actorRect() const;
  bool isRoutingEnabled() const { return _routingEnabled; }
  /// How many routing transactions ran (for the editor's checks of when routes are computed).
  int transactionCount() const { return _transactions; }

  void move(const model::ModelIndex& index, const QPointF& position, bool merge);
  void resize(const model::ModelIndex& index, const QSize& size, const QPointF& position, bool merge);
  void startTemporaryMove();
  void performTemporaryMove(const QPointF& delta);
  void finishTemporaryMove();
  void createNet(const model::ModelIndex& connector);
  void addNet(const model::ModelIndex& a, const model::ModelIndex& b);
  void actorItemDoubleClickCallback(const model::ModelIndex& index, const QPoint& screenPos);
  void removeSelection();
  bool copySelection();
  bool cutSelection();

  /// A block dragged in from the component library: false, with nothing changed, for another
  /// diagram's payload or one the editing model refuses; else its temporary block is shown.
  bool actorDragEnter(const model::DragActorDescriptor& payload, const QPointF& point);
  void actorDragMove(const QPointF& point);
  void actorDragLeave();
  void actorDropped(const QPointF& point);

  /// Grows the scene rectangle to take in every item.
  void growSceneRect();

public slots:
  void on_dataChanged(const canvo::sdf::model::ModelIndex& index, canvo::sdf::model::DataRole role);
  void addNewTextItem();
  void on_selectionChanged();
  void on_originalSize_triggered();
  void on_fit_triggered();
  void selectAll();
  void setShowData(bool enable);
  void setShowToolTips(bool enable);
  void showDynamicHelp();
  void on_showShadow_triggered(bool state);

signals:
  void resetScale(const QPointF& point);
  void fit();

protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
  void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
  void helpEvent(QGraphicsSceneHelpEvent* event) override;

private:
  explicit Model(const model::ModelPtr& model);
  void init();
  void processTransaction();
  /// Routes when enabled and no undo macro is open.
  void routeAfterItemChange();
  ActorItem* addActorItem(const model::ModelIndex& index);
  LineItem* addLineItem(const model::ModelIndex& index);
  TextItem* addTextItem(const model::ModelIndex& index);
  void removeLineItem(const model::ModelIndex& line);
  void removeNetItem(const model::ModelIndex& net);
  void removeActorItem(const model::ModelIndex& block);
  QList<ActorItem*> actorItems() const;
  QList<LineItem*> lineItems() const;
  void on_undoIndexChanged();

  std::unique_ptr<routing::Router> _router;
  bool _routingEnabled = false;
  model::ModelPtr _model;
  QHash<unsigned int, ModelItem*> _itemLookup;
  ModelItem* _root = nullptr;
  ModelItem* _blockContainer = nullptr;
  ModelItem* _lineContainer = nullptr;
  ModelItem* _textContainer = nullptr;
  NetItem* _netItem = nullptr;
  QPointF _pressPoint;
  bool _bandActive = false;
  QGraphicsRectItem* _selectionBand = nullptr;
  QGraphicsRectItem* _magnifierRect = nullptr;
  QList<ModelItem*> _movingItems;
  QPointF _menuPoint;
  int _transactions = 0;
  /// A move or resize reached an item outside any macro since the last transaction.
  bool _geometryPending = false;
};

} // namespace schematic
} // namespace sdf
} // namespace canvo

#endif
