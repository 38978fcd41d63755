#ifndef CANVO_SFC_SCHEMATIC_STEPITEMEDITOR_H
#define CANVO_SFC_SCHEMATIC_STEPITEMEDITOR_H

#include <QFont>

#include "canvo/graphics/LineEdit.h"

namespace canvo {
namespace sfc {
namespace schematic {

class Model;
class StepItem;

/// The step's name, edited in place: a double click on it (or the step's Rename, F2) starts the
/// edit, a single click only selects the step. A name too long for the box widens the box up to
/// its cell, then is drawn smaller, then takes two lines, before it is shortened.
class StepItemEditor : public graphics::LineEdit {
  Q_OBJECT
public:
  StepItemEditor(Model* scene, StepItem* step);

  /// Starts an edit of the name with the whole name selected; nothing on a protected chart.
  void startEdit();
  /// The text width the whole name takes in the bold font at the scene's size.
  double wholeNameWidth() const;
  /// Picks the font for the name at the text width, then shows it (shortened only if it still
  /// does not fit).
  void fitName() {
    fitFont(textWidth());
    adjustText();
  }
  /// The name is shown on two lines.
  bool isWrapped() const { return _wrapped; }

protected:
  /// Only what the chart's name rule accepts (not empty, not "TERMINATE", no other step's name).
  bool acceptableValue() const override;
  /// The name rule has written the line already.
  void notifyValueRejected() const override {}
  void setValue() override;
  void focusInEvent(QFocusEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
  /// The text's own menu only during an edit; otherwise the step's menu opens.
  void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
  /// Two lines where the name takes them, else one, shortened if it must be.
  void adjustText() override;

private:
  void fitFont(double width);
  void selectName();

  Model* _scene;
  StepItem* _step;
  /// The scene's font, before it is made bold or smaller.
  QFont _baseFont;
  /// startEdit() was called: the next focus starts the edit, whatever its reason.
  bool _editRequested = false;
  /// The name does not fit one line even in the smallest font and is broken into two.
  bool _wrapped = false;
  /// How often startEdit() has waited for the chart's window to become active.
  int _activationWaits = 0;
};

} // namespace schematic
} // namespace sfc
} // namespace canvo

#endif
