/*
 * Builds the line edit, calls setupLayout and connects each forwarded signal to the composite's
 * signal of the same name.
 */
#include "tyk/qt/gui/widgets/LabeledLineEdit.h"

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

LabeledLineEdit::LabeledLineEdit(QWidget* parent) : AbstractLabeledWidget(parent) { init(); }

LabeledLineEdit::LabeledLineEdit(const QString& text, QWidget* parent) : AbstractLabeledWidget(text, parent) {
  init();
}

void LabeledLineEdit::init() {
  // Made before setupLayout, since widget() hands out this pointer.
  _lineEdit = new QLineEdit(this);
  setupLayout();
  connect(_lineEdit, &QLineEdit::cursorPositionChanged, this, &LabeledLineEdit::cursorPositionChanged);
  connect(_lineEdit, &QLineEdit::editingFinished, this, &LabeledLineEdit::editingFinished);
  connect(_lineEdit, &QLineEdit::returnPressed, this, &LabeledLineEdit::returnPressed);
  connect(_lineEdit, &QLineEdit::selectionChanged, this, &LabeledLineEdit::selectionChanged);
  connect(_lineEdit, &QLineEdit::textChanged, this, &LabeledLineEdit::textChanged);
  // textEdited reports only the user's edits, while textChanged also reports setText, so a
  // listener that writes the text back can use this one to avoid reacting to itself.
  connect(_lineEdit, &QLineEdit::textEdited, this, &LabeledLineEdit::textEdited);
}

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk
