/*
 * Provides the arm's controls: three power line switches, a torque button, the table of stored
 * positions and a log. User actions go out through exec() as direct calls to the simulation, and a
 * line switch also stores its state as a config variable. In the other direction update() hands
 * each bundle to the position model, and on_messageReceived() posts the robot's texts to the log.
 * Removing a position is left to the model, while adding one is a command sent from here.
 */
#include "ManipulatorDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "PositionDelegate.h"
#include "PositionModel.h"
#include "PositionView.h"
#include "plugin/gui/DeviceDelegate.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/qt/log/View.h"

namespace rovalogui {

namespace {

const int Lines = 3;

std::string lineName(int line) { return "line" + std::to_string(line) + "_enabled"; }

/// The value as text when it holds one; any other kind gives an empty text.
QString textOf(const tyk::core::variant::Variant& value) {
  bool ok = false;
  const QString text = value.get<QString>(&ok);
  return ok ? text : QString();
}

} // namespace

ManipulatorDialog::ManipulatorDialog(plugin::gui::DeviceDelegate& delegate, QWidget* parent)
    : DeviceWidget(delegate, parent), _log(this, nullptr), _model(new PositionModel(this)),
      _view(new PositionView(this)), _toggleTorque(new QPushButton(this)) {
  _log.view()->setObjectName(QStringLiteral("log"));
  _view->setObjectName(QStringLiteral("positions"));
  _toggleTorque->setObjectName(QStringLiteral("toggleTorque"));
  for (int i = 0; i < Lines; ++i) {
    auto* const box = new QCheckBox(this);
    box->setObjectName(QStringLiteral("line%1").arg(i));
    _lines.push_back(box);
  }
  // The stored states are shown before the boxes are connected, so that showing them sends nothing.
  for (int i = 0; i < Lines; ++i) {
    _lines[i]->setChecked(readConfigVariable(lineName(i).c_str()).toBool());
    connect(_lines[i], &QCheckBox::stateChanged, this, &ManipulatorDialog::on_line_stateChanged);
  }
  connect(_toggleTorque, &QPushButton::clicked, this, &ManipulatorDialog::on_toggleTorque_clicked);
  _view->setModel(_model);
  _view->setItemDelegate(new PositionDelegate(this));

  auto* const main = new QVBoxLayout(this);
  main->setContentsMargins(0, 0, 0, 0);
  auto* const top = new QHBoxLayout;
  top->setContentsMargins(3, 3, 3, 3);
  auto* const boxes = new QVBoxLayout;
  for (QCheckBox* box : _lines) {
    boxes->addWidget(box);
  }
  auto* const buttons = new QVBoxLayout;
  buttons->addWidget(_toggleTorque);
  top->addLayout(boxes);
  top->addLayout(buttons);
  top->addStretch();
  main->addLayout(top);
  auto* const splitter = new QSplitter(Qt::Vertical, this);
  splitter->addWidget(_view);
  splitter->addWidget(_log.view());
  // QSplitter treats the sizes as relative weights when they don't fit its height, so the table
  // takes nearly all the space and the log starts close to its minimum.
  splitter->setSizes({10000, _log.view()->minimumSizeHint().height()});
  main->addWidget(splitter);

  _log.view()->setHelpLookup([this] { return helpAction(helpContext()); });

  // Registers the position count and the two variables of every slot the model can hold, not just
  // the slots in use, so positions stored later are covered as well.
  delegate.registerConfigVariable("num_pos", 1);
  for (int n = 0; n < _model->slotCount(); ++n) {
    delegate.registerConfigVariable(PositionModel::positionName(n).c_str(), 1);
    delegate.registerConfigVariable(PositionModel::nameName(n).c_str(), 1);
  }
  connect(_view, &PositionView::removePos, _model, &PositionModel::removePos);
  connect(_view, &PositionView::addPos, this, &ManipulatorDialog::on_addPos);
}

ManipulatorDialog::~ManipulatorDialog() {
  // The model reads through this tab: the view and the model go while the tab is still whole, not
  // with the children of its QWidget part, when a hidden header would still ask for texts.
  delete _view;
  // The view is deleted first because it still refers to the model. Deleting a QObject also
  // removes it from its parent, so neither is deleted a second time.
  delete _model;
}

QString ManipulatorDialog::helpContext() const { return QStringLiteral("manipulator"); }

void ManipulatorDialog::translate() {
  _model->translate();
  for (int i = 0; i < Lines; ++i) {
    _lines[i]->setText(trans(QStringLiteral("Line")) + QLatin1Char(' ') + QString::number(i + 1) +
                       QLatin1Char(' ') + trans(QStringLiteral("enabled")));
  }
  _toggleTorque->setText(trans(QStringLiteral("Toggle torque")));
}

void ManipulatorDialog::update(const plugin::gui::DeviceHistoryBundle& bundle) { _model->update(bundle); }

void ManipulatorDialog::connected() {}

void ManipulatorDialog::disconnected() {}

// Only LogRole is handled. A value that isn't a QString is posted as an empty text.
void ManipulatorDialog::on_messageReceived(::plugin::plugin::DataRole role, const Variant& value) {
  if (static_cast<int>(role) == LogRole) {
    _log.post(textOf(value));
  }
}

// Common path for the tab's commands; the call's result is dropped.
void ManipulatorDialog::exec(int role, const Variant& argument) {
  simulationDirectExec(Variant(static_cast<SimulationDirectExecRole>(role)), argument);
}

// One slot serves all the boxes and finds the changed one through sender(). Called directly rather
// than by a signal, it matches no box and does nothing.
void ManipulatorDialog::on_line_stateChanged(int state) {
  for (int i = 0; i < Lines; ++i) {
    if (sender() == _lines[i]) {
      const bool checked = state == Qt::Checked;
      writeConfigVariable(lineName(i).c_str(), Variant(checked));
      // The role follows from the index: the second box has i = 1, so it writes "line1_enabled"
      // and sends role 1009.
      exec(LineRole + i, Variant(checked));
      return;
    }
  }
}

// No target state is sent, since the command is a toggle and the tab doesn't keep the torque
// state.
void ManipulatorDialog::on_toggleTorque_clicked() { exec(ToggleTorqueRole, Variant()); }

// Sends the command without an argument and adds no row to the table itself.
void ManipulatorDialog::on_addPos() { exec(StorePositionRole, Variant()); }

} // namespace rovalogui
