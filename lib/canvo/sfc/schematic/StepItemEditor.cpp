#include "canvo/sfc/schematic/StepItemEditor.h"

#include <QFocusEvent>
#include <QGraphicsScene>
#include <QTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QTextCursor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>

#include "canvo/sfc/model/actions/SetData.h"
#include "canvo/sfc/schematic/Model.h"
#include "canvo/sfc/schematic/StepItem.h"

namespace canvo {
namespace sfc {
namespace schematic {

StepItemEditor::StepItemEditor(Model* scene, StepItem* step)
    : LineEdit(step, scene->data(step->index(), sfc::model::NameRole).toString()), _scene(scene),
      _step(step) {
  _baseFont = font();
  QFont bold = _baseFont;
  bold.setBold(true);
  setFont(bold);
  // A long name without spaces breaks where its line ends.
  QTextOption option = document()->defaultTextOption();
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  document()->setDefaultTextOption(option);
}

bool StepItemEditor::acceptableValue() const {
  return !_scene->isProtected() && _scene->model()->isAcceptableStepName(_step->index(), _text);
}

void StepItemEditor::setValue() {
  const sfc::model::ModelPtr model = _scene->model();
  const sfc::model::ModelItemPtr item = model->item(_step->index());
  if (!item || _scene->isProtected()) {
    return;
  }
  const QString text = tr("Set step name to \"%1\"").arg(_text, 0, QLatin1Char(' '));
  model->pushUndoAction(
      new sfc::model::actions::SetData(model.get(), item, _text, sfc::model::NameRole, text));
}

void StepItemEditor::focusInEvent(QFocusEvent* event) {
  // A protected chart is not edited.
  if (_scene->isProtected()) {
    _editRequested = false;
    clearFocus();
    return;
  }
  if (!_editRequested) {
    LineEdit::focusInEvent(event);
    return;
  }
  // Asked for while the chart's window was not active (its menu still open, say): the focus that
  // comes with the window's activation starts the edit.
  _editRequested = false;
  QFocusEvent asked(QEvent::FocusIn, Qt::OtherFocusReason);
  LineEdit::focusInEvent(&asked);
  selectName();
}

void StepItemEditor::selectName() {
  QTextCursor all(document());
  all.select(QTextCursor::Document);
  setTextCursor(all);
}

void StepItemEditor::startEdit() {
  if (_scene->isProtected()) {
    return;
  }
  // Asked for from the step's menu, the chart's window may still be inactive: the focus is asked
  // for again once it is active (for a while at most).
  if (scene() && !scene()->isActive()) {
    if (_activationWaits++ < 20) {
      QTimer::singleShot(25, this, [this] { startEdit(); });
    }
    return;
  }
  _activationWaits = 0;
  if (!isEditing()) {
    _editRequested = true;
    if (hasFocus()) {
      clearFocus();
    }
    setFocus(Qt::OtherFocusReason);
  }
  // The whole name, to type over it.
  if (isEditing()) {
    selectName();
  }
}

void StepItemEditor::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
  event->accept();
  // A protected chart's names stay: the double click shows the step's subprogram instead.
  if (_scene->isProtected()) {
    _step->emit_raiseSDFView();
    return;
  }
  startEdit();
}

double StepItemEditor::wholeNameWidth() const {
  QFont bold = _baseFont;
  bold.setBold(true);
  return QFontMetricsF(bold).horizontalAdvance(_text) + 2 * document()->documentMargin() + 4;
}

void StepItemEditor::fitFont(double width) {
  // Bold at the scene's size where the name fits; else smaller, down to two thirds of it; else on
  // two lines, again from the scene's size down; only then is the name shortened with "...".
  QFont bold = _baseFont;
  bold.setBold(true);
  const double base = bold.pointSizeF() > 0 ? bold.pointSizeF() : 9.0;
  const double smallest = 2 * base / 3;
  const double room = width - 4 - 2 * document()->documentMargin();
  const auto fitsOneLine = [&](const QFont& font) {
    return QFontMetricsF(font).horizontalAdvance(_text) <= room;
  };
  // Two lines start 4 higher and end at most 2 lower than one line in the scene's size, so that
  // they keep to the space between the box's top and the subprogram's line (moved down by 2).
  QFont full = bold;
  full.setPointSizeF(base);
  const double tallest = QFontMetricsF(full).height() + 2 * document()->documentMargin() + 6;
  QTextDocument measure;
  measure.setDocumentMargin(document()->documentMargin());
  measure.setDefaultTextOption(document()->defaultTextOption());
  measure.setPlainText(_text);
  const auto fitsTwoLines = [&](const QFont& font) {
    measure.setDefaultFont(font);
    measure.setTextWidth(width - 4);
    // Laid out now, so that the lines are counted.
    measure.size();
    const QTextLayout* const layout = measure.firstBlock().layout();
    return measure.blockCount() == 1 && layout && layout->lineCount() >= 1 && layout->lineCount() <= 2 &&
           measure.size().height() <= tallest;
  };
  _wrapped = false;
  bool fits = false;
  for (double size = base; size >= smallest && !fits; size -= 0.5) {
    bold.setPointSizeF(size);
    fits = fitsOneLine(bold);
  }
  for (double size = base; size >= smallest && !fits; size -= 0.5) {
    bold.setPointSizeF(size);
    fits = _wrapped = fitsTwoLines(bold);
  }
  if (!fits) {
    bold.setPointSizeF(smallest);
  }
  if (bold != font()) {
    setFont(bold);
  }
}

void StepItemEditor::adjustText() {
  if (_wrapped && textWidth() >= 0) {
    showWrapped(textWidth() - 4);
  } else {
    LineEdit::adjustText();
  }
}

void StepItemEditor::contextMenuEvent(QGraphicsSceneContextMenuEvent* event) {
  if (!isEditing()) {
    event->ignore();
    return;
  }
  LineEdit::contextMenuEvent(event);
}

} // namespace schematic
} // namespace sfc
} // namespace canvo
