/*
 * Shows the camera controls and keeps them in step with the device. User actions are written to
 * configuration or state variables first and then carried out by a connect, a disconnect or a
 * request, because the device reads its settings from those variables. In the other direction,
 * connection notices and variable histories lead to a fresh look at the device's own answers. Code
 * that fills or resets the format box blocks its signals, since its change handler would otherwise
 * store the index and apply the format as if the user had picked it.
 */
#include "Dialog.h"

#include <exception>

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "CameraRole.h"
#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/core/Exception.h"
#include "tyk/core/variant/VariantText.h"
#include "tyk/qt/log/Log.h"
#include "tyk/qt/log/View.h"

namespace localcameradialog {

using tyk::core::variant::Variant;

namespace {

QString textOf(const Variant& value) { return QString::fromStdString(value.toString()); }

} // namespace

Dialog::Dialog(plugin::gui::DeviceDelegate& delegate)
    : DeviceDialog(delegate), _log(this, [this] { return helpAction(QString()); }), _deviceSelector(new QComboBox(this)),
      _scanButton(new QPushButton(this)), _connectButton(new QPushButton(this)),
      _resolutionSelector(new QComboBox(this)) {
  _deviceSelector->setObjectName(QStringLiteral("deviceSelector"));
  _scanButton->setObjectName(QStringLiteral("scanButton"));
  _connectButton->setObjectName(QStringLiteral("connectButton"));
  _resolutionSelector->setObjectName(QStringLiteral("resolutionSelector"));
  _log.view()->setObjectName(QStringLiteral("log"));
  _deviceSelector->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  _resolutionSelector->setSizeAdjustPolicy(QComboBox::AdjustToContents);

  auto* const layout = new QVBoxLayout(this);
  auto* const row = new QHBoxLayout;
  row->addWidget(_deviceSelector);
  row->addWidget(_scanButton);
  row->addWidget(_connectButton);
  row->addWidget(_resolutionSelector);
  row->addStretch();
  layout->addLayout(row);
  layout->addWidget(_log.view());
  layout->addStretch();

  connect(_scanButton, &QPushButton::clicked, this, &Dialog::on_scanButton_clicked);
  connect(_connectButton, &QPushButton::clicked, this, &Dialog::on_connectButton_clicked);
  connect(_deviceSelector, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &Dialog::on_deviceSelector_currentIndexChanged);
  connect(_resolutionSelector, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &Dialog::on_resolutionSelector_currentIndexChanged);
  // Runs after the signals are connected; the device box's handler merely switches the connect
  // button, so selecting the stored camera here writes nothing.
  updateDeviceList();
  delegate.registerStateVariable("log", 5);
}

Dialog::~Dialog() = default;

Variant Dialog::request(int role) {
  try {
    // The role has to travel as a SimulationDirectExecRole: the device reads a plain int as role 0
    // and would answer with the camera names.
    return simulationDirectExec(Variant(static_cast<SimulationDirectExecRole>(role)), Variant());
  } catch (const tyk::core::Exception& e) {
    _log.post(e.message());
  } catch (const std::exception& e) {
    _log.post(QString::fromLocal8Bit(e.what()));
  }
  return Variant();
}

bool Dialog::isConnected() { return request(localcameradevice::role::Started).toBool(); }

void Dialog::updateDeviceList() {
  const tyk::core::StringList cameras = request(localcameradevice::role::CameraNames).toStringList();
  if (!(cameras == _cameras)) {
    _cameras = cameras;
  }
  {
    // Clearing and refilling would report passing index changes; the final selection below is made
    // with signals on again.
    const QSignalBlocker blocker(_deviceSelector);
    _deviceSelector->clear();
    _deviceSelector->addItem(trans("(none)"));
    for (const std::string& name : _cameras) {
      _deviceSelector->addItem(QString::fromStdString(name));
    }
    _deviceSelector->setCurrentIndex(0);
  }
  const QString stored = textOf(readConfigVariable("selectedCamera"));
  // findText gives -1 when nothing matches, so a stored "back" does not select "Back" and falls to
  // entry 0.
  const int found = _deviceSelector->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // Entry 0 is "(none)": a stored name equal to that caption selects no camera.
  _deviceSelector->setCurrentIndex(found > 0 ? found : 0);
  // Set directly as well, because the box sends no signal when the index stays at 0.
  _connectButton->setEnabled(_deviceSelector->currentIndex() > 0);
}

void Dialog::on_deviceSelector_currentIndexChanged(int index) { _connectButton->setEnabled(index > 0); }

void Dialog::on_scanButton_clicked() { updateDeviceList(); }

void Dialog::on_connectButton_clicked() {
  writeConfigVariable("selectedCamera", Variant(_deviceSelector->currentText().toStdString()));
  // Entry 0 is no camera, so the position is one less than the index: the second camera, at index
  // 2, is written as 1.
  writeStateVariable("cameraIndex", Variant(_deviceSelector->currentIndex() - 1));
  if (isConnected()) {
    disconnectDevice();
  } else {
    connectDevice();
  }
}

// Takes the connection state from the device each time, so it can be called after any change and
// needs no memory of the former state.
void Dialog::updateControls() {
  if (isConnected()) {
    _deviceSelector->setEnabled(false);
    _scanButton->setEnabled(false);
    _connectButton->setText(trans("Disconnect"));
    _resolutionSelector->setEnabled(true);
    updateResolutions();
    return;
  }
  _deviceSelector->setEnabled(true);
  _scanButton->setEnabled(true);
  _connectButton->setText(trans("Connect"));
  _resolutionSelector->setEnabled(false);
  // Clearing a filled box moves its index to -1, and the handler would store that over the user's
  // chosen format.
  const QSignalBlocker blocker(_resolutionSelector);
  _resolutionSelector->clear();
}

void Dialog::connected() { updateControls(); }

void Dialog::disconnected() { updateControls(); }

void Dialog::translate() {
  _scanButton->setText(trans("Scan"));
  if (_deviceSelector->count() > 0) {
    // Camera names are not translated; entry 0 is the one caption in this list.
    _deviceSelector->setItemText(0, trans("(none)"));
  }
  updateControls();
}

// Call it with the box's signals blocked: the first entry added to an empty box becomes current
// and would be reported as a choice.
void Dialog::fillResolutions() {
  _resolutionSelector->clear();
  for (const std::string& format : request(localcameradevice::role::Formats).toStringList()) {
    _resolutionSelector->addItem(QString::fromStdString(format));
  }
}

void Dialog::updateResolutions() {
  const QSignalBlocker blocker(_resolutionSelector);
  fillResolutions();
  int selected = readConfigVariable("selectedResolution").toInt();
  if (selected >= _resolutionSelector->count()) {
    // The camera may have enumerated its formats late: one more look, then no selection.
    fillResolutions();
    if (selected >= _resolutionSelector->count()) {
      selected = -1;
    }
  }
  // -1 shows the box without a selection; the stored index is left as it is.
  _resolutionSelector->setCurrentIndex(selected < 0 ? -1 : selected);
}

void Dialog::on_resolutionSelector_currentIndexChanged(int index) {
  // Written before the request, since the device reads the index back from this variable when it
  // applies the format.
  writeConfigVariable("selectedResolution", Variant(index));
  request(localcameradevice::role::ApplyFormat);
}

void Dialog::update(const plugin::gui::DeviceHistoryBundle& bundle) {
  if (const plugin::gui::VariableHistoryBuffer* history = bundle.getStateVariableHistory("log")) {
    for (auto value = history->begin(); value != history->end(); ++value) {
      // The line as the device posted it whole, where it did (in the language chosen now).
      _log.postFromHistory(value->toString());
    }
  }
  const plugin::gui::VariableHistoryBuffer* index = bundle.getStateVariableHistory("cameraIndex");
  // The newest value alone counts: -1 is what the device writes when it gives up a camera, while
  // an older -1 followed by 0 means a new choice.
  if (index && !index->empty() && index->last().toInt() == -1) {
    updateDeviceList();
    updateControls();
  }
  const plugin::gui::VariableHistoryBuffer* resolution =
      bundle.getConfigVariableHistory("selectedResolution");
  if (resolution && !resolution->empty()) {
    int selected = resolution->last().toInt();
    // The list may be empty or shorter than the device's, so it is fetched again before the index
    // is dropped; with two formats, 5 ends as -1.
    if (selected >= _resolutionSelector->count()) {
      updateResolutions();
      if (selected >= _resolutionSelector->count()) {
        selected = -1;
      }
    }
    // Showing a value that came from the configuration must not write it back and apply the format
    // again.
    const QSignalBlocker blocker(_resolutionSelector);
    _resolutionSelector->setCurrentIndex(selected < 0 ? -1 : selected);
  }
}

void Dialog::on_messageReceived(plugin::plugin::DataRole role, const Variant& value) {
  if (role == plugin::plugin::LOG_MESSAGE) {
    _log.keepPosted(tyk::core::variant::variantMessage(value));
  }
}

} // namespace localcameradialog
