/*
 * Polls the simulator on a timer and passes its state to the view. askSimulator() gets the
 * connection's id from the run-time side and keeps it in _comId; refresh() uses that id to fetch a
 * snapshot. The id is asked for again on showing, connecting, disconnecting and a connection state
 * message, while the timer repeats only refresh().
 */
#include "WorldPanel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "Rovalo.h"
#include "WorldView.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/rovalo/api2/Com.h"

namespace rovalogui {

WorldPanel::WorldPanel(plugin::gui::DeviceDelegate& delegate, QWidget* parent)
    : DeviceWidget(delegate, parent), _view(new WorldView(this)), _fit(new QPushButton(this)),
      _clearTrail(new QPushButton(this)) {
  _fit->setObjectName("TYK GmbH Rovalo World Fit");
  _clearTrail->setObjectName("TYK GmbH Rovalo World ClearTrail");
  auto* const buttons = new QHBoxLayout;
  buttons->addWidget(_fit);
  buttons->addWidget(_clearTrail);
  buttons->addStretch(1);
  auto* const layout = new QVBoxLayout(this);
  layout->addWidget(_view, 1);
  layout->addLayout(buttons);
  connect(_fit, &QPushButton::clicked, _view, &WorldView::fit);
  connect(_clearTrail, &QPushButton::clicked, this, &WorldPanel::on_clearTrail_clicked);
  _timer.setInterval(RefreshInterval);
  connect(&_timer, &QTimer::timeout, this, &WorldPanel::refresh);
  translate();
  askSimulator();
}

WorldPanel::~WorldPanel() = default;

QString WorldPanel::helpContext() const { return QStringLiteral("world"); }

void WorldPanel::translate() {
  _fit->setText(trans("Fit"));
  _fit->setToolTip(trans("Show the whole room."));
  _clearTrail->setText(trans("Clear trail"));
  _clearTrail->setToolTip(trans("Start the robot's trail afresh where it stands."));
}

// An exception or an answer that is not a number leaves -1, the same as no simulator. The refresh
// follows in either case, so a world that is gone disappears at once.
void WorldPanel::askSimulator() {
  try {
    bool ok = false;
    const int id =
        simulationDirectExec(Variant(static_cast<SimulationDirectExecRole>(SimulatorRole)), Variant())
            .toInt(&ok);
    _comId = ok ? id : -1;
  } catch (const std::exception&) {
    _comId = -1;
  }
  refresh();
}

void WorldPanel::refresh() {
  tyk::rovalo::api2::SimulatorSnapshot snapshot;
  if (_comId < 0 ||
      !tyk::rovalo::api2::Com::simulatorSnapshot(_comId, snapshot, _view->trailEpoch(), _view->trailSize())) {
    // Without an id or after a failed fetch the view gets an empty snapshot, which also disables
    // the trail button below through hasWorld().
    snapshot = tyk::rovalo::api2::SimulatorSnapshot();
  }
  _view->setSnapshot(snapshot);
  _clearTrail->setEnabled(_view->hasWorld());
}

void WorldPanel::on_clearTrail_clicked() {
  if (_comId >= 0) {
    tyk::rovalo::api2::Com::clearSimulatorTrail(_comId);
  }
  refresh();
}

// Asking first fills the view immediately, without waiting for the first tick. The timer runs from
// here until hideEvent(), so a hidden panel does not poll.
void WorldPanel::showEvent(QShowEvent* event) {
  DeviceWidget::showEvent(event);
  askSimulator();
  _timer.start();
}

void WorldPanel::hideEvent(QHideEvent* event) {
  _timer.stop();
  DeviceWidget::hideEvent(event);
}

void WorldPanel::update(const plugin::gui::DeviceHistoryBundle&) {}

void WorldPanel::connected() { askSimulator(); }

void WorldPanel::disconnected() { askSimulator(); }

// The message's value is ignored; its arrival is just the cue to ask for the id again.
void WorldPanel::on_messageReceived(::plugin::plugin::DataRole role, const Variant&) {
  if (static_cast<int>(role) == Rovalo::ConnectionStateRole) {
    askSimulator();
  }
}

} // namespace rovalogui
