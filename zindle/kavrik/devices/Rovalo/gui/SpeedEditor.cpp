/*
 * Edits the speed in a spin box and carries the position beside it as text, so the position
 * escapes the box's range and rounding. A caller fills the dialog through one of the two setters,
 * then reads the outcome from changed() and value().
 */
#include "SpeedEditor.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QVBoxLayout>

#include "PositionText.h"

namespace rovalogui {

SpeedEditor::SpeedEditor(QWidget* parent)
    : QDialog(parent), _speed(new QDoubleSpinBox(this)),
      _buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this)),
      _position(QStringLiteral("0")), _start(0.0) {
  setModal(true);
  _speed->setObjectName(QStringLiteral("speed"));
  _speed->setRange(0.0, Maximum);
  _speed->setDecimals(1);
  auto* const layout = new QVBoxLayout(this);
  layout->addWidget(_speed);
  layout->addWidget(_buttons);
  connect(_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

SpeedEditor::~SpeedEditor() = default;

// Missing parts count as 0: an empty text gives position 0 and speed 0, a lone position gives
// speed 0.
void SpeedEditor::setValue(const QString& text) {
  const QStringList parts = positiontext::parts(text);
  _position = positiontext::exact(parts.isEmpty() ? 0.0f : positiontext::number(parts.at(0)));
  _speed->setValue(
      positiontext::editorValue(parts.size() < 2 ? 0.0f : positiontext::speed(parts.at(1)), Maximum));
  _start = _speed->value();
}

void SpeedEditor::setStored(float position, float speed) {
  _position = positiontext::exact(position);
  _speed->setValue(positiontext::editorValue(speed, Maximum));
  // Read back from the box, not taken from the argument: a stored 12.34 is held as 12.3, and
  // comparing with 12.34 would report a change nobody made.
  _start = _speed->value();
}

QString SpeedEditor::value() {
  _speed->interpretText();
  return QStringLiteral("%1 [%2]").arg(_position, positiontext::decimal(_speed->value()));
}

bool SpeedEditor::changed() {
  _speed->interpretText();
  return _speed->value() != _start;
}

} // namespace rovalogui
