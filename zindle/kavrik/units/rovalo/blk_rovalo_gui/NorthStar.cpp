/*
 * Displays a block's readings in two bars and three number labels and writes nothing back. The
 * constructor fills four of them from the stored state variables and registers all five sources.
 * After that, update() passes each history to showBar() or showNumber(), which change their widget
 * only if there is a newest value, so a reading without news stays on screen.
 */
#include "NorthStar.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"

namespace kavrik {
namespace units {
namespace rovalo {
namespace dialog {

typedef tyk::core::variant::Variant Variant;

namespace {

// setBar() takes its limits from the range set here, so a new range needs no change there.
QProgressBar* spotBar(QWidget* parent, const char* name) {
  QProgressBar* bar = new QProgressBar(parent);
  bar->setObjectName(name);
  bar->setRange(0, 65535);
  return bar;
}

// The label has no text until a number is set, so a missing reading looks different from 0.
QLabel* valueLabel(QWidget* parent, const char* name) {
  QLabel* label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

// The label keeps its old number when newestValue() finds nothing, since value is then not a
// reading.
void showNumber(QLabel* label, const plugin::gui::VariableHistoryBuffer* history) {
  Variant value;
  if (newestValue(history, &value)) {
    label->setNum(value.toInt());
  }
}

// A progress bar ignores a value outside its range and would keep showing an old one.
void setBar(QProgressBar* bar, int value) { bar->setValue(qBound(bar->minimum(), value, bar->maximum())); }

// Values go through setBar(), so 70000 fills the bar at 65535 and -5 empties it at 0.
void showBar(QProgressBar* bar, const plugin::gui::VariableHistoryBuffer* history) {
  Variant value;
  if (newestValue(history, &value)) {
    setBar(bar, value.toInt());
  }
}

} // namespace

// Every widget is created with this dialog as its parent, and Qt deletes it together with the
// dialog.
NorthStar::NorthStar(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _spotALabel(new QLabel(this)), _spotA(spotBar(this, "magSpot0")),
      _spotBLabel(new QLabel(this)), _spotB(spotBar(this, "magSpot1")), _roomLabel(new QLabel(this)),
      _room(valueLabel(this, "currentRoom")), _projectorsLabel(new QLabel(this)), _projectors(valueLabel(this, "spots")),
      _sequenceLabel(new QLabel(this)), _sequence(valueLabel(this, "sequenceNo")) {
  QGridLayout* grid = new QGridLayout(this);
  grid->addWidget(_spotALabel, 0, 0);
  grid->addWidget(_spotA, 0, 1);
  grid->addWidget(_spotBLabel, 1, 0);
  grid->addWidget(_spotB, 1, 1);
  grid->addWidget(_roomLabel, 2, 0);
  grid->addWidget(_room, 2, 1);
  grid->addWidget(_projectorsLabel, 3, 0);
  grid->addWidget(_projectors, 3, 1);
  grid->addWidget(_sequenceLabel, 4, 0);
  grid->addWidget(_sequence, 4, 1);

  // Shows the stored state at once, without waiting for the first update(). The projector count
  // comes from an output and is not read here, so its label stays blank until a value arrives.
  _sequence->setNum(readStateVariable("sequenceNo").toInt());
  _room->setNum(readStateVariable("currentRoom").toInt());
  setBar(_spotA, readStateVariable("magSpot0").toInt());
  setBar(_spotB, readStateVariable("magSpot1").toInt());

  // One kept value per variable is enough, because the display uses the newest and ignores earlier
  // ones.
  delegate.registerStateVariable("magSpot0", 1);
  delegate.registerStateVariable("magSpot1", 1);
  delegate.registerStateVariable("sequenceNo", 1);
  delegate.registerStateVariable("currentRoom", 1);
  // Registered as an output, so update() has to fetch it with getOutputHistory() and not as a
  // state variable.
  delegate.registerOutput("spots", 1);
}

NorthStar::~NorthStar() = default;

void NorthStar::update(const plugin::gui::UnitHistoryBundle& bundle) {
  showBar(_spotA, bundle.getStateVariableHistory("magSpot0"));
  showBar(_spotB, bundle.getStateVariableHistory("magSpot1"));
  showNumber(_sequence, bundle.getStateVariableHistory("sequenceNo"));
  showNumber(_room, bundle.getStateVariableHistory("currentRoom"));
  showNumber(_projectors, bundle.getOutputHistory("spots"));
}

// The letters and colons are added outside trans(), so both spot labels share the single
// translation key "Spot".
void NorthStar::translate() {
  _spotALabel->setText(trans("Spot") + " A:");
  _spotBLabel->setText(trans("Spot") + " B:");
  _roomLabel->setText(trans("Current room") + ":");
  _projectorsLabel->setText(trans("Number of projectors") + ":");
  _sequenceLabel->setText(trans("Sequence number") + ":");
}

} // namespace dialog
} // namespace rovalo
} // namespace units
} // namespace kavrik
