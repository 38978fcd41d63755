#ifndef CANVO_SFC_SCHEMATIC_STEPITEM_H
#define CANVO_SFC_SCHEMATIC_STEPITEM_H

#include "canvo/sfc/schematic/ModelItem.h"

class QGraphicsTextItem;

class QAction;

namespace canvo {
namespace sfc {
namespace schematic {

class SDFEditor;
class StepItemEditor;

/// A step: its box (with a double frame for the initial step and a thick one while active),
/// the connecting lines to parallel bars in other columns, the name and subprogram editors, and
/// the actions that show its subprogram and set its time slice.
class StepItem : public ModelItem {
  Q_OBJECT
public:
  static const double width;
  static const double height;
  /// The width of the arrow that opens the subprogram's list.
  static constexpr double listArrowWidth = 10.0;
  /// Where the subprogram's line starts in the box, below a name on one line or on two.
  static constexpr double subprogramTop = 18.0;
  static constexpr double subprogramTopWrapped = 20.0;

  StepItem(Model* scene, const sfc::model::ModelIndex& index);

  void updateLayout() override;
  void dataChanged(const QVariant& value, int role) override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  QRectF boundingRect() const override;
  QPainterPath shape() const override;

  bool isInitial() const { return _initial; }
  int lineBelow() const { return _lineBelow; }
  int lineAbove() const { return _lineAbove; }
  StepItemEditor* nameEditor() const { return _nameEditor; }
  SDFEditor* subprogramEditor() const { return _sdfEditor; }
  QAction* goToSubprogramAction() const { return _goToAct; }
  QAction* timeSliceAction() const { return _timeSliceAct; }
  QString name() const { return _name; }
  QAction* renameAction() const { return _renameAct; }
  QAction* insertStepAfterAction() const { return _insertAfterAct; }
  /// Where the arrow of the subprogram's list is drawn, in the item's coordinates.
  QRectF listArrowRect() const;
  /// Opens the list of subprograms over the step in the view of the viewport; nothing while the
  /// chart runs or is protected.
  void openSubprogramList(QWidget* viewport);

signals:
  void raiseSDFView(canvo::sfc::model::ModelIndex index);

public slots:
  void emit_raiseSDFView();
  void on_timeSliceAct_triggered();
  void translate();

protected:
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
  void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
  void updateToolTip();
  /// Sizes the box for the name and places and sizes the texts in it.
  void layoutBox();
  static double textWidthIn(const QGraphicsTextItem* editor, double boxWidth);

  QRectF _box;
  bool _initial;
  int _lineBelow = 0;
  int _lineAbove = 0;
  StepItemEditor* _nameEditor;
  SDFEditor* _sdfEditor;
  QAction* _goToAct;
  QAction* _timeSliceAct;
  QAction* _renameAct;
  QAction* _insertAfterAct;
  QString _name;
};

} // namespace schematic
} // namespace sfc
} // namespace canvo

#endif
