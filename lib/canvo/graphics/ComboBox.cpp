/*
 * Shows a value as text in a scene and lends it a real combo box while the user chooses. A press
 * places the widget over the item, fills it through getList and connects its activated signal; a
 * chosen entry comes back through that signal, is checked and then committed or undone. The full
 * value stays in _text, while the document may hold a shortened form. The widget belongs to the
 * view once placed, so it is held by a guarded pointer that turns null if the view destroys it.
 */
#include "canvo/graphics/ComboBox.h"

#include <QDebug>
#include <QFocusEvent>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QTextDocument>

#include "canvo/graphics/LineEdit.h"
#include "canvo/graphics/TextElision.h"
#include "tessil/Log.h"

namespace canvo {
namespace graphics {

void ComboBox::MyComboBox::remove() {
  hidePopup();
  // Drops every receiver of the signal; placeChoice connects it again at the next press.
  disconnect(this, SIGNAL(activated(const QString&)), nullptr, nullptr);
  hide();
}

void ComboBox::MyComboBox::showPopup() {
  _popupShown = true;
  QComboBox::showPopup();
}

void ComboBox::MyComboBox::leaveEvent(QEvent* event) {
  if (!_popupShown && !_pressed) {
    remove();
  }
  // A press shields the widget from one leave only. The next leave closes it unless the list has
  // been opened.
  _pressed = false;
  QComboBox::leaveEvent(event);
}

void ComboBox::MyComboBox::focusOutEvent(QFocusEvent* event) {
  // Opening the list can itself take the focus, so a loss that follows a press must not close the
  // widget.
  if (_pressed) {
    return;
  }
  _popupShown = false;
  remove();
  event->accept();
}

void ComboBox::MyComboBox::mousePressEvent(QMouseEvent* event) {
  // Set before the base handler, which can open the list and so bring on a focus loss while it
  // runs.
  _pressed = true;
  QComboBox::mousePressEvent(event);
}

ComboBox::ComboBox(QGraphicsItem* parent, const QString& text, bool editable)
    : QGraphicsTextItem(parent), _previousText(text), _text(text), _editable(editable) {
  QGraphicsTextItem::setPlainText(text);
  setTextInteractionFlags(Qt::NoTextInteraction);
  setFlag(QGraphicsItem::ItemIsFocusable, false);
  setFlag(QGraphicsItem::ItemIsSelectable, false);
  // A press on the choice gives no focus to a text beneath it (a step's name above its subprogram).
  setFlag(QGraphicsItem::ItemStopsFocusHandling);
  // A move of the item closes an open choice.
  setFlag(QGraphicsItem::ItemSendsGeometryChanges);
}

ComboBox::MyComboBox* ComboBox::ensureComboBox() {
  // Made on the first press: a chart shows many choices and opens few of them.
  if (!_combo) {
    _combo = new MyComboBox;
    _combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    _combo->setInsertPolicy(QComboBox::InsertAlphabetically);
    _combo->setEditable(_editable);
  }
  return _combo;
}

ComboBox::~ComboBox() {
  // A widget placed in a view goes with the view when that is destroyed first.
  delete _combo.data();
}

void ComboBox::setPlainText(const QString& text) {
  _previousText = _text;
  _text = text;
  adjustText();
  if (!_combo) {
    return;
  }
  // The entries are refilled only when the text is not among them. If it is still missing, the
  // index is -1 and no entry is current. Setting the index in code does not emit activated, so
  // nothing is committed.
  int found = _combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (found < 0) {
    getList();
    found = _combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  }
  _combo->setCurrentIndex(found);
}

void ComboBox::setTextWidth(double width) {
  _textWidth = width;
  adjustText();
}

void ComboBox::notifyValueRejected() const {
  tessil::Log::singleton() << LineEdit::rejectionMessage(_text).toStdString() << '\n';
}

void ComboBox::restoreValue() {
  // With "A" previous and "B" rejected, _text becomes "A" first, and setPlainText then copies it
  // to _previousText, so both end as "A". Passing _previousText directly would fail: it goes by
  // reference and would be overwritten with "B" before being read.
  _text = _previousText;
  setPlainText(_text);
}

void ComboBox::adjustText() {
  if (document()->toPlainText() != _text) {
    QGraphicsTextItem::setPlainText(_text);
  }
  // Lifts the wrapping, so that the ideal width below is that of unbroken lines.
  QGraphicsTextItem::setTextWidth(-1);
  if (_textWidth < 0) {
    return;
  }
  QTextDocument* const doc = document();
  // With a text width of 100, the text shown may measure up to 96. Measuring writes each candidate
  // into the document, and the last one tried need not be the one chosen, hence the comparison
  // afterwards.
  const QString shown = TextElision::elide(_text, _textWidth - 4, [doc](const QString& candidate) {
    if (doc->toPlainText() != candidate) {
      doc->setPlainText(candidate);
    }
    return doc->idealWidth();
  });
  if (doc->toPlainText() != shown) {
    QGraphicsTextItem::setPlainText(shown);
  }
  QGraphicsTextItem::setTextWidth(qMin(_textWidth, document()->idealWidth()));
}

bool ComboBox::placeChoice(QWidget* viewport) {
  QGraphicsView* const view = viewport ? qobject_cast<QGraphicsView*>(viewport->parentWidget()) : nullptr;
  if (!view) {
    if (viewport && viewport->parentWidget()) {
      qDebug("No QGraphicsView widget!");
    }
    return false;
  }
  ensureComboBox();
  // setParent hides the widget, so show has to come after it.
  _combo->setParent(view);
  _combo->move(view->mapFromScene(scenePos()) + QPoint(-1, 1));
  _combo->show();
  getList();
  // As wide as its longest entry now that it has them (a long subprogram name, a German entry).
  _combo->adjustSize();
  _combo->setCurrentIndex(_combo->findText(_text, Qt::MatchExactly | Qt::MatchCaseSensitive));
  // A second press while the choice is open must not add a second connection.
  connect(_combo.data(), SIGNAL(activated(const QString&)), this, SLOT(on_comboBox_activated(const QString&)),
          Qt::UniqueConnection);
  return true;
}

void ComboBox::openList(QWidget* viewport) {
  if (placeChoice(viewport)) {
    _combo->showPopup();
  }
}

void ComboBox::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  placeChoice(event->widget());
  QGraphicsTextItem::mousePressEvent(event);
}

void ComboBox::on_comboBox_activated(const QString& text) {
  if (_combo) {
    _combo->remove();
  }
  // Stored before the check, because acceptableValue and setValue take no argument and can find
  // the new value only in _text. Choosing the current entry again just closes the widget.
  _previousText = _text;
  _text = text;
  if (_previousText != _text) {
    if (acceptableValue()) {
      setValue();
    } else {
      notifyValueRejected();
      restoreValue();
    }
  }
  adjustText();
}

QVariant ComboBox::itemChange(GraphicsItemChange change, const QVariant& value) {
  if (change == ItemPositionHasChanged) {
    // The widget is a child of the view and would not follow the item, so it is closed instead.
    if (scene() && !scene()->views().isEmpty() && _combo && _combo->isVisible()) {
      _combo->remove();
    }
    return value;
  }
  return QGraphicsTextItem::itemChange(change, value);
}

} // namespace graphics
} // namespace canvo
