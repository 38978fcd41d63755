/*
 * Builds a panel of icon buttons and a speed slider that act on the unit's state variables. A
 * direction click ends in count(), which reads a variable, changes it by one and writes it back,
 * so the counts live in the state variables and not in the dialog. The slider works both ways:
 * moving it writes "speed", and update() shows the newest reported value without writing it again.
 */
#include "ControlPanel.h"

#include <cstdint>
#include <limits>

#include <QGridLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"

namespace kavrik {
namespace units {
namespace userinput {
namespace dialog {

typedef tyk::core::variant::Variant Variant;

namespace {

// A button's object name, its grid cell and the slot that its click calls.
struct ButtonPlace {
  const char* name;
  int row;
  int column;
  void (ControlPanel::*clicked)();
};

} // namespace

ControlPanel::ControlPanel(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _speed(new QSlider(this)) {
  const ButtonPlace buttons[] = {
      {"nw", 0, 1, &ControlPanel::on_nw_clicked}, {"n", 0, 2, &ControlPanel::on_n_clicked},
      {"no", 0, 3, &ControlPanel::on_no_clicked}, {"ccl", 1, 0, &ControlPanel::on_ccl_clicked},
      {"w", 1, 1, &ControlPanel::on_w_clicked},   {"stop", 1, 2, &ControlPanel::on_stop_clicked},
      {"o", 1, 3, &ControlPanel::on_o_clicked},   {"cl", 1, 4, &ControlPanel::on_cl_clicked},
      {"sw", 2, 1, &ControlPanel::on_sw_clicked}, {"s", 2, 2, &ControlPanel::on_s_clicked},
      {"so", 2, 3, &ControlPanel::on_so_clicked}};
  QGridLayout* layout = new QGridLayout(this);
  for (const ButtonPlace& place : buttons) {
    QPushButton* button = new QPushButton(this);
    // The name serves twice: button() finds the widget by it, and the icon file is named after it.
    button->setObjectName(place.name);
    button->setIcon(QIcon(QStringLiteral(":/tyk_gmbh_controlpanel/icons/%1.png").arg(place.name)));
    button->setIconSize(QSize(40, 40));
    button->setFixedSize(44, 44);
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(button, place.row, place.column);
    connect(button, &QPushButton::clicked, this, place.clicked);
  }
  _speed->setObjectName("speed");
  _speed->setOrientation(Qt::Horizontal);
  // The range must be set before the value, since a slider clamps to its current range: with Qt's
  // default of 0 to 99, a stored 100 would become 99.
  _speed->setRange(1, 100);
  _speed->setFocusPolicy(Qt::NoFocus);
  // Set before valueChanged is connected below, so showing the stored speed does not write it
  // back.
  _speed->setValue(readStateVariable("speed").toInt());
  layout->addWidget(_speed, 3, 0, 1, 5);
  // The buttons and the slider use columns 0 to 4; the empty column 5 takes the spare width and
  // keeps them together.
  layout->setColumnStretch(5, 1);
  delegate.registerStateVariable("speed", 1);
  connect(_speed, &QSlider::valueChanged, this, &ControlPanel::on_speed_valueChanged);
}

QPushButton* ControlPanel::button(const QString& name) const {
  // The type is part of the search, so "speed", which names the slider, gives null.
  return findChild<QPushButton*>(name, Qt::FindDirectChildrenOnly);
}

void ControlPanel::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  // Without a new value in the bundle the slider stays as it is.
  if (newestValue(bundle.getStateVariableHistory("speed"), &value)) {
    // setValue() emits valueChanged when the value differs, which would run
    // on_speed_valueChanged() and write a value from the history back as if the user had chosen
    // it.
    const QSignalBlocker blocker(_speed);
    _speed->setValue(value.toInt());
  }
}

// The panel sets icons but no texts, so a language change has nothing to replace.
void ControlPanel::translate() {}

void ControlPanel::count(const char* stateVariable, int delta) {
  // A count held at the int limit stays there instead of wrapping over to the other end.
  const std::int64_t next = static_cast<std::int64_t>(readStateVariable(stateVariable).toInt()) + delta;
  // The sum is formed in 64 bits because int overflow is undefined. At 2147483647 a step of 1
  // gives 2147483648, which is held at 2147483647; the lower end works the same way.
  const std::int64_t held = next > std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
                            : next < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                                     : next;
  writeStateVariable(stateVariable, Variant(static_cast<int>(held)));
}

// These six slots are three pairs of opposite steps, so a click on each of a pair cancels out
// unless the count was held at a limit between them.
void ControlPanel::on_n_clicked() { count("vx_raw", 1); }
void ControlPanel::on_s_clicked() { count("vx_raw", -1); }
void ControlPanel::on_w_clicked() { count("vy_raw", 1); }
void ControlPanel::on_o_clicked() { count("vy_raw", -1); }
void ControlPanel::on_ccl_clicked() { count("omega_raw", 1); }
void ControlPanel::on_cl_clicked() { count("omega_raw", -1); }

// A diagonal runs two single steps, here vx_raw up and vy_raw up, as two separate writes. From 0
// and 0, one click gives 1 and 1.
void ControlPanel::on_nw_clicked() {
  on_n_clicked();
  on_w_clicked();
}

void ControlPanel::on_no_clicked() {
  on_n_clicked();
  on_o_clicked();
}

void ControlPanel::on_sw_clicked() {
  on_s_clicked();
  on_w_clicked();
}

void ControlPanel::on_so_clicked() {
  on_s_clicked();
  on_o_clicked();
}

// Writes zeros outright instead of counting back, so the result does not depend on the current
// counts. The speed is left as set.
void ControlPanel::on_stop_clicked() {
  writeStateVariable("vx_raw", Variant(0));
  writeStateVariable("vy_raw", Variant(0));
  writeStateVariable("omega_raw", Variant(0));
}

void ControlPanel::on_speed_valueChanged(int value) { writeStateVariable("speed", Variant(value)); }

} // namespace dialog
} // namespace userinput
} // namespace units
} // namespace kavrik
