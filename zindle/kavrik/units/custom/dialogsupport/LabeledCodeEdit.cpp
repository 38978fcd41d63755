/*
 * Builds a code edit under its label and passes on the edit's own textChanged, so that a change
 * made by the user is signalled while setEditText stays silent.
 */
#include "LabeledCodeEdit.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QVBoxLayout>

#include "tyk/lua/qt/LuaHighlighter.h"

namespace kavrik {
namespace units {
namespace custom {
namespace dialog {

LabeledCodeEdit::LabeledCodeEdit(QWidget* parent, bool luaHighlighting)
    : QWidget(parent), _label(new QLabel(this)), _edit(new QTextEdit(this)) {
  QFont font("Courier", 10);
  font.setFixedPitch(true);
  _edit->setFont(font);
  // The distance is in pixels, so it is measured in the font just set; a later change of font
  // would need it computed again.
  _edit->setTabStopDistance(4 * QFontMetricsF(font).horizontalAdvance(' '));
  _edit->setAcceptRichText(false);
  _edit->setAcceptDrops(false);
  if (luaHighlighting) {
    new tyk::lua::qt::LuaHighlighter(_edit->document());
  }
  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_label);
  layout->addWidget(_edit);
  connect(_edit, &QTextEdit::textChanged, this, &LabeledCodeEdit::textChanged);
}

void LabeledCodeEdit::setLabelText(const QString& text) { _label->setText(text + ":"); }

QString LabeledCodeEdit::editText() const { return _edit->toPlainText(); }

void LabeledCodeEdit::setEditText(const QString& text) {
  // Blocks only the edit's signals, so the forwarding connection stays quiet; the blocker restores
  // the former state on return.
  const QSignalBlocker blocker(_edit);
  _edit->setPlainText(text);
}

} // namespace dialog
} // namespace custom
} // namespace units
} // namespace kavrik
