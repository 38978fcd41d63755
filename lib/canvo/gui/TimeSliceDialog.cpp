/*
 * Edits a time slice in a number field with a unit selector beside it. The field holds a bare
 * number; _currentUnit says how to read it, and setTime() renews the limit, the decimals, the
 * number and _currentUnit together. When the selector changes, the slot reads the old number by
 * _currentUnit and shows the same time in the new unit. The unit texts double as keys, so they
 * stay untranslated.
 */
#include "canvo/gui/TimeSliceDialog.h"

#include <cmath>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QVBoxLayout>

#include "tyk/qt/gui/widgets/DoubleSpinBox.h"

namespace canvo {
namespace gui {

// Before C++17 a static constexpr member needs this definition as soon as a reference is bound to
// it.
constexpr double TimeSliceDialog::MAX_SEC;

namespace {

const QString kSeconds = QStringLiteral("s");
const QString kMilliseconds = QStringLiteral("ms");
const QString kMicroseconds = QString(QChar(0x00B5)) + QStringLiteral("s");

struct Unit {
  double maximum;
  int decimals;
};

// The three limits are the same time: 10 s = 10000 ms = 10000000 µs. A text that is no known unit
// counts as seconds, as in getTime().
Unit unitOf(const QString& unit) {
  if (unit == kMilliseconds) {
    return {10000.0, 3};
  }
  if (unit == kMicroseconds) {
    return {10000000.0, 0};
  }
  return {TimeSliceDialog::MAX_SEC, 3};
}

} // namespace

TimeSliceDialog::TimeSliceDialog(QWidget* parent, double seconds)
    : QDialog(parent), _value(new tyk::qt::gui::widgets::DoubleSpinBox), _unit(new QComboBox),
      _currentUnit(kSeconds) {
  setWindowTitle(tr("Set time slice"));
  setWindowIcon(QIcon(QStringLiteral(":/canvo_lib/icons/clock16.png")));

  _value->setMinimum(0.0);
  _value->setMaximum(MAX_SEC);
  _value->setForceNonScientific(true);
  _value->setDecimals(3);
  _value->setFixedWidth(80);
  _unit->insertItem(0, kSeconds);
  _unit->insertItem(1, kMilliseconds);
  _unit->insertItem(2, kMicroseconds);
  // Wide enough for its longest unit in the style in use.
  _unit->setFixedWidth(_unit->sizeHint().width());

  setTime(util::XTime(seconds));

  _buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal);
  _buttons->setCenterButtons(true);
  auto* row = new QHBoxLayout;
  row->addWidget(_value);
  row->addWidget(_unit);
  auto* top = new QVBoxLayout(this);
  top->addLayout(row);
  top->addWidget(_buttons);
  setFixedSize(top->minimumSize() + QSize(50, 0));

  // Connected after setTime() above, so the first choice of unit does not reach the slot.
  connect(_unit, SIGNAL(currentIndexChanged(const QString&)), this,
          SLOT(on_unitSelector_currentIndexChanged(const QString&)));
  connect(_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  _value->setFocus();
  _value->selectAll();
}

util::XTime TimeSliceDialog::getTime() const { return getTime(_unit->currentText()); }

util::XTime TimeSliceDialog::getTime(const QString& unit) const {
  const double value = _value->value();
  if (unit == kMilliseconds) {
    return util::XTime(value * 0.001);
  }
  if (unit == kMicroseconds) {
    return util::XTime(value * 0.000001);
  }
  return util::XTime(value);
}

void TimeSliceDialog::setTime(const util::XTime& time) {
  const double a = std::fabs(time.toSeconds());
  QString unit = kSeconds;
  // 0.25 s is shown as 250 ms and 0.0005 s as 500 µs; zero and times from 1 s up stay in seconds.
  if (a > 0.0 && a < 1.0) {
    unit = (a - std::floor(a) < 0.001) ? kMicroseconds : kMilliseconds;
  }
  setTime(a, unit);
}

void TimeSliceDialog::setTime(double seconds, const QString& unit) {
  const Unit row = unitOf(unit);
  _value->setMaximum(row.maximum);
  _value->setDecimals(row.decimals);
  double shown = seconds;
  if (unit == kMilliseconds) {
    shown = seconds * 1000.0;
  } else if (unit == kMicroseconds) {
    shown = (seconds * 1000.0) * 1000.0;
  }
  _value->directSetValue(shown);
  // Set before the selector moves: its change can call the slot, which would otherwise read the
  // new number in the old unit.
  _currentUnit = unit;
  const bool blocked = blockSignals(true);
  _unit->setCurrentIndex(_unit->findText(unit, Qt::MatchExactly | Qt::MatchCaseSensitive));
  blockSignals(blocked);
}

void TimeSliceDialog::on_unitSelector_currentIndexChanged(const QString& unit) {
  // The selector already shows the new unit, but the number still belongs to the old one: 1.5 s
  // becomes 1500 ms.
  const double seconds = getTime(_currentUnit).toSeconds();
  setTime(seconds, unit);
}

} // namespace gui
} // namespace canvo
