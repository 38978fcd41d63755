#ifndef CANVO_SFC_SCHEMATIC_MODEL_H
#define CANVO_SFC_SCHEMATIC_MODEL_H

#include <QGraphicsScene>
#include <QHash>
#include <QList>
#include <QVariant>

#include <boost/shared_ptr.hpp>

#include "canvo/sfc/model/Model.h"

namespace canvo {
namespace sfc {
namespace schematic {

class Model;
class ModelItem;
typedef boost::shared_ptr<Model> ModelPtr;

/// The graphics scene of the main chart: one item per item of the chart editor model, placed on
/// the model's grid; a selection of its own kept in click order; the structural edits that the
/// selection allows, each pushed as one command of the chart editor model.
class Model : public QGraphicsScene {
  Q_OBJECT
public:
  enum ActionType {
    StepTransitionBefore = 0,
    StepTransitionAfter = 1,
    AlternativeBranchLeft = 2,
    AlternativeBranchRight = 3,
    ParallelBranchLeft = 4,
    ParallelBranchRight = 5,
    JumpAfter = 6,
    Remove = 7
  };

  static ModelPtr create(const sfc::model::ModelPtr& model);
  ~Model() override;

  sfc::model::ModelPtr model() const { return _model; }
  QVariant data(const sfc::model::ModelIndex& index, int role) const;
  void setData(const sfc::model::ModelIndex& index, const QVariant& value, int role);

  /// The chart's protection level is not 0: nothing of it may be changed.
  bool isProtected() const;
  bool isReadOnly() const;
  bool isHidden() const;
  QString name() const;
  QString displayName() const;

  /// The selected items' indexes in chart order (row, then column).
  QList<sfc::model::ModelIndex> selectionIndexes() const;
  bool isSelectionEmpty() const { return _selection.isEmpty(); }
  /// The selected items in the order they were selected.
  QList<ModelItem*> selection() const { return _selection; }
  /// The edits (ActionType numbers) the selection allows.
  QList<int> possibleActions() const;

  void insertStepTransitionBefore();
  void insertStepTransitionAfter();
  void insertAlternativeBranchLeft();
  void insertAlternativeBranchRight();
  void insertParallelBranchLeft();
  void insertParallelBranchRight();
  void insertJumpAfter();
  /// Removes the selection, or the whole branch that holds it.
  void remove(bool wholeBranch);
  /// Whether remove would take steps away; fills `steps` with them.
  bool willRemoveStepItems(QList<sfc::model::ModelIndex>* steps, bool wholeBranch) const;
  /// Makes exactly the items of the indexes the selection.
  void recoverSelection(const QList<sfc::model::ModelIndex>& indexes);

  /// The scene item of an index, or null.
  ModelItem* item(const sfc::model::ModelIndex& index) const;
  /// Every scene item, in no particular order.
  QList<ModelItem*> modelItems() const { return _items.values(); }

  /// While the magnifier is on, the scene passes no mouse input on.
  static bool isMagnifierOn();

public slots:
  void on_dataChanged(canvo::sfc::model::ModelIndex index, int role);
  void on_clearItems();
  void clearSelection();
  void selectAll();
  /// F1: the help page of the chart editor.
  void showDynamicHelp();

protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void helpEvent(QGraphicsSceneHelpEvent* event) override;

private:
  explicit Model(const sfc::model::ModelPtr& model);
  void addItem(const sfc::model::ModelIndex& index);
  int protection() const;
  template <class Command, class... Args> void insert(Args... args);

  sfc::model::ModelPtr _model;
  QHash<unsigned int, ModelItem*> _items;
  QList<ModelItem*> _selection;
};

} // namespace schematic
} // namespace sfc
} // namespace canvo

#endif
