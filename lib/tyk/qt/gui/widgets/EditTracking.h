#ifndef TYK_QT_GUI_WIDGETS_EDITTRACKING_H
#define TYK_QT_GUI_WIDGETS_EDITTRACKING_H

#include <QAbstractSpinBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "tyk/qt/gui/widgets/Widget.h"

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// The edit tracking shared by the integer and the floating-point spin box. Box names its base
/// spin box (Base), its value type (Value), holds _committedValue and reads a typed text with
/// readText(text, &ok). Typing only colours the box; the value changes when the base spin box
/// interprets the text (Return, focus loss, stepping), and every such change ends in one
/// editingFinished with the user data.
template <class Box> struct EditTracking {
  using Base = typename Box::Base;
  using Value = typename Box::Value;

  static void connect(Box* box) {
    // The base spin box reads the text on every keystroke; only the colour should follow typing.
    QObject::disconnect(box->lineEdit(), &QLineEdit::textChanged, nullptr, nullptr);
    QObject::connect(box->lineEdit(), &QLineEdit::textChanged, box, [box]() {
      if (box->autoStyle()) {
        box->setDisplayStyle(Widget::Modified);
      }
    });
    QObject::connect(box, qOverload<Value>(&Base::valueChanged), box, [box](Value value) {
      bool wasNormal = true;
      if (box->autoStyle()) {
        wasNormal = box->displayStyle() == Widget::Normal;
        box->setDisplayStyle(Widget::Normal);
      }
      emit box->valueChanged(value, box->userData());
      if (!box->autoStyle() || wasNormal) {
        // Not the end of a typed edit (stepping, wheel, setValue, Escape): commit it at once.
        emit box->QAbstractSpinBox::editingFinished();
      }
    });
    QObject::connect(box, &Base::textChanged, box,
                     [box](const QString& text) { emit box->valueChanged(text, box->userData()); });
    QObject::connect(box, &QAbstractSpinBox::editingFinished, box, [box]() {
      box->_committedValue = box->value();
      if (box->autoStyle()) {
        box->setDisplayStyle(Widget::Normal);
      }
      emit box->editingFinished(box->userData());
    });
  }

  static bool isModified(const Box* box) {
    const QString text = box->lineEdit()->text();
    // The committed value's own text is never a change, even when the shown digits round it.
    if (text == box->prefix() + box->textFromValue(box->_committedValue) + box->suffix()) {
      return false;
    }
    bool ok = false;
    const Value typed = box->readText(text, &ok);
    return !ok || typed != box->_committedValue;
  }

  static void setValue(Box* box, Value value) {
    box->_committedValue = value;
    box->Base::setValue(value);
    // The base bounds the value; keep the committed value what the box shows.
    box->_committedValue = box->value();
  }

  static void directSetValue(Box* box, Value value) {
    const bool blocked = box->blockSignals(true);
    setValue(box, value);
    box->blockSignals(blocked);
  }

  // Runs a bound change and returns the box to the normal style when it moved the value.
  template <class Change> static void changeBound(Box* box, Change change) {
    const Value before = box->value();
    change();
    if (box->value() != before && box->autoStyle()) {
      box->setDisplayStyle(Widget::Normal);
    }
  }

  static void keyPressEvent(Box* box, QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
      box->setValue(box->_committedValue);
      box->lineEdit()->selectAll();
      if (box->autoStyle()) {
        box->setDisplayStyle(Widget::Normal);
      }
    } else if (event->key() == Qt::Key_Return && !box->isModified()) {
      // Nothing to commit: swallow the key so that it neither finishes an edit nor presses the
      // dialog's default button.
      box->lineEdit()->selectAll();
      if (box->autoStyle()) {
        box->setDisplayStyle(Widget::Normal);
      }
      event->accept();
      return;
    }
    box->Base::keyPressEvent(event);
  }

  static void focusOutEvent(Box* box, QFocusEvent* event) {
    const bool blocked = box->signalsBlocked();
    if (box->isModified()) {
      bool ok = false;
      const Value typed = box->readText(box->lineEdit()->displayText(), &ok);
      box->setValue(ok ? typed : box->_committedValue);
      box->Base::focusOutEvent(event);
    } else {
      box->lineEdit()->selectAll();
      if (box->autoStyle()) {
        box->setDisplayStyle(Widget::Normal);
      }
      box->blockSignals(true);
      box->Base::focusOutEvent(event);
    }
    box->blockSignals(blocked);
    emit box->lostFocus();
  }
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
