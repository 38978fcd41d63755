#include "canvo/graphics/LineEdit.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include "canvo/Actions.h"
#include "canvo/graphics/TextElision.h"
#include "tessil/Log.h"

namespace canvo {
namespace graphics {

LineEdit::LineEdit(QGraphicsItem* parent, const QString& text)
    : QGraphicsTextItem(parent), _previousText(text), _text(text) {
  QGraphicsTextItem::setPlainText(text);
  setTextInteractionFlags(Qt::TextEditorInteraction);
  setFlag(QGraphicsItem::ItemIgnoresParentOpacity);
  setOpacity(1.0);
  connect(document(), &QTextDocument::contentsChanged, this, &LineEdit::on_nameChanged);
}

LineEdit::~LineEdit() {
  // An edit cut short by the item's end (its chart item rebuilt, say) gives the edit actions
  // their shortcuts back.
  if (_editing) {
    Actions::singleton()->bindEditActions();
  }
}

void LineEdit::setPlainText(const QString& text) {
  _previousText = text;
  _text = text;
  adjustText();
}

void LineEdit::setTextWidth(double width) {
  _textWidth = width;
  adjustText();
}

QString LineEdit::rejectionMessage(const QString& text) {
  return QCoreApplication::translate("canvo::graphics::LineEdit", "The value \"%1\" is not acceptable.")
      .arg(text);
}

void LineEdit::notifyValueRejected() const {
  tessil::Log::singleton() << rejectionMessage(_text).toStdString() << '\n';
}

void LineEdit::restoreValue() {
  _text = _previousText;
  _previousText = _text;
  if (_editing) {
    // An edit that goes on (line breaks enabled) continues on the whole text, never on an
    // elided one.
    _displayedText = _text;
    QGraphicsTextItem::setPlainText(_text);
    return;
  }
  adjustText();
}

void LineEdit::adjustText() {
  _displayedText = _text;
  showText(_text);
  if (_textWidth < 0) {
    QGraphicsTextItem::setTextWidth(-1);
    return;
  }
  QGraphicsTextItem::setTextWidth(-1);
  disconnect(document(), &QTextDocument::contentsChanged, this, &LineEdit::on_nameChanged);
  QTextDocument* const doc = document();
  const QString shown = TextElision::elide(_text, _textWidth - 4, [doc](const QString& candidate) {
    // The document is laid out anew only for a text it does not hold yet.
    if (doc->toPlainText() != candidate) {
      doc->setPlainText(candidate);
    }
    return doc->idealWidth();
  });
  _displayedText = shown;
  if (doc->toPlainText() != shown) {
    QGraphicsTextItem::setPlainText(shown);
  }
  connect(document(), &QTextDocument::contentsChanged, this, &LineEdit::on_nameChanged);
  QGraphicsTextItem::setTextWidth(qMin(_textWidth, document()->idealWidth()));
}

void LineEdit::showWrapped(double width) {
  _displayedText = _text;
  showText(_text);
  QGraphicsTextItem::setTextWidth(width);
}

void LineEdit::showText(const QString& text) {
  if (document()->toPlainText() != text) {
    QGraphicsTextItem::setPlainText(text);
  }
}

void LineEdit::on_nameChanged() {
  const QString typed = document()->toPlainText();
  // Outside an edit the document also changes by the elision, which is no typing; during an
  // edit every change counts, also one back to the text shown before.
  if (typed != _text && (_editing || typed != _displayedText)) {
    _text = typed;
    temporaryTextChanged(typed);
  }
}

void LineEdit::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Escape) {
    restoreValue();
  }
  if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (_linebreakEnabled) {
      QGraphicsTextItem::keyPressEvent(event);
    } else {
      event->accept();
      clearFocus();
    }
    return;
  }
  QGraphicsTextItem::keyPressEvent(event);
}

void LineEdit::focusInEvent(QFocusEvent* event) {
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
    return;
  }
  QGraphicsTextItem::setTextWidth(-1);
  Actions::singleton()->unbindEditActions();
  _previousText = _text;
  _displayedText = _text;
  showText(_text);
  _savedZValue = static_cast<int>(zValue());
  setZValue(20);
  _editing = true;
  QGraphicsTextItem::focusInEvent(event);
}

bool LineEdit::sceneEvent(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && _editing) {
    const auto* const key = static_cast<QKeyEvent*>(event);
    const bool undo = key->matches(QKeySequence::Undo) && !document()->isUndoAvailable();
    const bool redo = key->matches(QKeySequence::Redo) && !document()->isRedoAvailable();
    if (undo || redo) {
      clearFocus();
      event->ignore();
      return false;
    }
  }
  return QGraphicsTextItem::sceneEvent(event);
}

void LineEdit::focusOutEvent(QFocusEvent* event) {
  // The commit can lead the owner to show another value; the edit is over by then.
  const bool wasEditing = _editing;
  _editing = false;
  if (_previousText != _text) {
    if (acceptableValue()) {
      setValue();
      // Committed once: a later focus out without typing (after a window activation, say)
      // must not commit it again.
      _previousText = _text;
    } else {
      notifyValueRejected();
      restoreValue();
    }
  }
  Actions::singleton()->bindEditActions();
  adjustText();
  if (wasEditing) {
    setZValue(_savedZValue);
  }
  QGraphicsTextItem::focusOutEvent(event);
}

void LineEdit::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
  QTextCursor cursor(document());
  cursor.select(QTextCursor::Document);
  setTextCursor(cursor);
  event->accept();
}

void LineEdit::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
  if (_editing) {
    painter->save();
    painter->setPen(Qt::white);
    painter->setBrush(QColor(240, 240, 255));
    painter->drawRect(boundingRect());
    painter->restore();
  } else if (hasFocus()) {
    clearFocus();
  }
  QGraphicsTextItem::paint(painter, option, widget);
}

} // namespace graphics
} // namespace canvo
