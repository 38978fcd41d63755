/*
 * Maps skill levels to slider positions and keeps the label in step through the slider's own
 * change signal.
 */
#include "canvo/project/settings/SkillSlider.h"

#include <QLabel>

namespace canvo {
namespace project {
namespace settings {

SkillSlider::SkillSlider(int maximum, int step, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), _label(new QLabel(this)) {
  Q_ASSERT(maximum > 1);
  // Maximum 15 and step 5 give positions 0 to 20, where 20 stands for -1.
  setRange(0, maximum + step);
  setSingleStep(step);
  setPageStep(step);
  _label->setMinimumWidth(80);
  connect(this, &QSlider::valueChanged, this, &SkillSlider::on_valueChanged);
}

int SkillSlider::value() const {
  const int position = QSlider::value();
  return position == maximum() ? -1 : position;
}

void SkillSlider::setValue(int level) {
  const int position = level < 0 ? maximum() : qBound(minimum(), level, maximum());
  // QSlider emits nothing for an unchanged position; setValueLabels relies on this signal to
  // refresh the text.
  if (position == QSlider::value()) {
    emit valueChanged(position);
  } else {
    QSlider::setValue(position);
  }
}

void SkillSlider::setValueLabels(const QMap<int, QString>& labels) {
  _labels = labels;
  setValue(value());
}

void SkillSlider::on_valueChanged(int position) {
  if (position == maximum() && _labels.contains(-1)) {
    _label->setText(_labels.value(-1));
    return;
  }
  if (_labels.isEmpty()) {
    _label->setText(tr("n/a"));
    return;
  }
  QString text = _labels.first();
  // Keys ascend, so the last one not above the position wins: with 0, 5, 10 and 15, position 12
  // takes the label of 10.
  for (auto it = _labels.begin(); it != _labels.end(); ++it) {
    if (it.key() < 0 || it.key() <= position) {
      text = it.value();
    }
  }
  _label->setText(text);
}

} // namespace settings
} // namespace project
} // namespace canvo
