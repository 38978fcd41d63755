/*
 * Edits one number of a two-number cell: the spin box holds the position while `_kept` carries the
 * speed as text. Either setter must run before `changed` or `valueStr` means anything.
 */
#include "PositionEditor.h"

#include "PositionText.h"

namespace rovalogui {

PositionEditor::PositionEditor(QWidget* parent) : QDoubleSpinBox(parent), _start(0.0) {
  setRange(0.0, Maximum);
  setDecimals(1);
}

PositionEditor::~PositionEditor() = default;

void PositionEditor::setValueStr(const QString& text) {
  const QStringList parts = positiontext::parts(text);
  setValue(positiontext::editorValue(parts.isEmpty() ? 0.0f : positiontext::number(parts.at(0)), Maximum));
  _kept = parts.size() < 2 ? QString() : parts.at(1);
  _start = value();
}

void PositionEditor::setStored(float position, float speed) {
  setValue(positiontext::editorValue(position, Maximum));
  _kept = QLatin1Char('[') + positiontext::exact(speed) + QLatin1Char(']');
  // Read back from the spin box, not taken from the argument, so that rounding and clamping alone
  // do not count as a change.
  _start = value();
}

QString PositionEditor::valueStr() {
  interpretText();
  return positiontext::decimal(value()) + QLatin1Char(' ') + _kept;
}

bool PositionEditor::changed() {
  interpretText();
  return value() != _start;
}

} // namespace rovalogui
