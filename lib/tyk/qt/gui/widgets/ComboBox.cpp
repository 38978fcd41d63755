/*
 * Relays the base combo box's signals with the user data appended and keeps a committed text
 * beside the one being edited. Activating an entry or calling setEditText commits a text; other
 * edits only switch the style to Modified while autoStyle is on. Both constructors go through
 * init, which must run once per box, since a second run would double every relayed signal.
 */
#include "tyk/qt/gui/widgets/ComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

ComboBox::ComboBox() { init(); }

ComboBox::ComboBox(void* userData) : UserData<void*>(userData) { init(); }

void ComboBox::init() {
  setDisplayStyle(Normal);
  connect(this, qOverload<int>(&QComboBox::activated), this,
          [this](int index) { emit activated(index, userData()); });
  connect(this, &QComboBox::textActivated, this, [this](const QString& text) {
    if (autoStyle()) {
      setDisplayStyle(Normal);
    }
    _committedText = text;
    emit activated(text, userData());
  });
  connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this](int index) { emit currentIndexChanged(index, userData()); });
  connect(this, &QComboBox::currentTextChanged, this,
          [this](const QString& text) { emit currentIndexChanged(text, userData()); });
  connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) {
    if (autoStyle()) {
      // This runs inside setEditText's call to the base, while _settingText is still true, so text
      // set from code stays Normal.
      setDisplayStyle(_settingText ? Normal : Modified);
    }
    emit editTextChanged(text, userData());
  });
  connect(this, qOverload<int>(&QComboBox::highlighted), this,
          [this](int index) { emit highlighted(index, userData()); });
  connect(this, &QComboBox::textHighlighted, this,
          [this](const QString& text) { emit highlighted(text, userData()); });
}

void ComboBox::setEditText(const QString& text) {
  _settingText = true;
  _committedText = text;
  QComboBox::setEditText(text);
  _settingText = false;
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    setEditText(_committedText);
    if (isEditable() && lineEdit()) {
      lineEdit()->selectAll();
    }
    if (autoStyle()) {
      setDisplayStyle(Normal);
    }
  }
  // Escape reaches the base as well, after the text is restored.
  QComboBox::keyPressEvent(event);
}

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk
