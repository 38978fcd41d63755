/*
 * Builds the robot's dialog: address field and connect button, camera resolution and rate, the
 * drive system switch and a log. User changes are written to configuration variables, and update()
 * brings new values back to the widgets. Signals are blocked while stored values are shown, so
 * that displaying one never writes it. Log lines arrive through on_messageReceived(), while errors
 * from before the dialog existed are fetched once, at the end of construction.
 */
#include "BaseDialog.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "AddressInput.h"
#include "ConnectButton.h"
#include "Rovalo.h"
#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/Vector.h"
#include "tyk/core/variant/VariantText.h"
#include "tyk/qt/log/Log.h"
#include "tyk/qt/log/View.h"

namespace rovalogui {

using tyk::core::variant::variantText;

namespace {

const char CameraResolution[] = "camera0_resolution";
const char ConnectedToSimulator[] = "connectedToSimulator";
const char CameraFrequency[] = "cameraFrequency0";
const char DisableDriveSystem[] = "disableDriveSystem";

const int NoticeRole = 1004;

struct Resolution {
  const char* text;
  unsigned int width;
  unsigned int height;
};

/// The selector's entries in index order; the last only while the simulated robot is connected.
const Resolution Resolutions[] = {
    {"320x240", 320, 240}, {"640x480", 640, 480}, {"800x600", 800, 600}, {"1024x768", 1024, 768}};
// The number of entries offered for any robot, and so also the index of the simulator-only
// 1024x768.
const int CommonResolutions = 3;

/// A frame rate as a whole number; what cannot be one (no number, negative, not finite) gives 0.
unsigned int wholeFrequency(const tyk::core::variant::Variant& value) {
  bool ok = false;
  const double rate = value.toDouble(&ok);
  // NaN and infinity convert successfully, so ok alone would let them through to the cast.
  if (!ok || !std::isfinite(rate) || rate < 0.0) {
    return 0;
  }
  // Casting a double beyond the range of unsigned int is undefined behaviour, so large rates stop
  // at the maximum.
  if (rate >= static_cast<double>(std::numeric_limits<unsigned int>::max())) {
    return std::numeric_limits<unsigned int>::max();
  }
  // The fraction is cut off, not rounded: 29.97 shows as 29.
  return static_cast<unsigned int>(rate);
}

} // namespace

BaseDialog::BaseDialog(plugin::gui::DeviceDelegate& delegate, QWidget* parent)
    : DeviceWidget(delegate, parent), _log(this, nullptr), _frequencyCaption(new QLabel(this)),
      _frequencyValue(new QLabel(this)), _camera(new QGroupBox(this)),
      _resolutionSelector(new QComboBox(this)), _resolutionCaption(new QLabel(this)),
      _disableDriveSystem(new QCheckBox(this)), _rovalo(new Rovalo(delegate, this, QStringLiteral("base"))) {
  _frequencyValue->setObjectName(QStringLiteral("frequencyValue"));
  _resolutionSelector->setObjectName(QStringLiteral("resolutionSelector"));
  _disableDriveSystem->setObjectName(QStringLiteral("disableDriveSystem"));
  _log.view()->setObjectName(QStringLiteral("log"));
  // The control itself stays out of every layout; its field and button join the top row.
  _rovalo->hide();

  auto* const main = new QVBoxLayout(this);
  auto* const top = new QHBoxLayout;
  top->addWidget(_rovalo->addressInput());
  top->addWidget(_rovalo->connectButton());
  main->addLayout(top);

  auto* const cameraLayout = new QVBoxLayout(_camera);
  auto* const resolutionRow = new QHBoxLayout;
  resolutionRow->addWidget(_resolutionCaption);
  resolutionRow->addWidget(_resolutionSelector, 1);
  cameraLayout->addLayout(resolutionRow);
  auto* const frequencyRows = new QVBoxLayout;
  auto* const frequencyRow = new QHBoxLayout;
  frequencyRow->addWidget(_frequencyCaption);
  frequencyRow->addWidget(_frequencyValue);
  frequencyRow->addStretch();
  frequencyRows->addLayout(frequencyRow);
  cameraLayout->addLayout(frequencyRows);
  main->addWidget(_camera);
  main->addWidget(_disableDriveSystem);
  main->addWidget(_log.view());

  // Filled before the signal is connected, and the check box below likewise, so opening the dialog
  // writes nothing to the configuration.
  updateResolutionSelector();
  connect(_resolutionSelector, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &BaseDialog::on_resolutionSelector_currentIndexChanged);
  _frequencyValue->setText(QStringLiteral("%1 Hz").arg(0));
  _disableDriveSystem->setChecked(readConfigVariable(DisableDriveSystem).toBool());
  connect(_disableDriveSystem, &QCheckBox::stateChanged, this,
          &BaseDialog::on_disableDriveSystem_stateChanged);
  _log.view()->setHelpLookup([this] { return helpAction(helpContext()); });
  showEarlierErrors();

  // update() looks up these same three names in the bundle; a further variable shown there needs
  // its entry here too.
  delegate.registerStateVariable(ConnectedToSimulator, 1);
  delegate.registerInput(CameraFrequency, 1);
  delegate.registerConfigVariable(DisableDriveSystem, 1);
}

BaseDialog::~BaseDialog() = default;

// Rebuilds the list for the connected robot and selects the stored resolution. It only reads the
// configuration, so it can run again whenever the simulator state changes.
void BaseDialog::updateResolutionSelector() {
  bool ok = false;
  tyk::core::Vector<unsigned int> stored =
      readConfigVariable(CameraResolution).get<tyk::core::Vector<unsigned int>>(&ok);
  // Without a usable stored value 320x240 is shown, but not stored.
  if (!ok || stored.isEmpty()) {
    stored = tyk::core::Vector<unsigned int>();
    stored.append(Resolutions[0].width);
    stored.append(Resolutions[0].height);
  }
  const bool simulator = readStateVariable(ConnectedToSimulator).toBool();
  // clear(), the first addItem() and setCurrentIndex() can each emit currentIndexChanged.
  // Unblocked, the slot would see index -1 or 0 and overwrite the stored resolution with 320x240.
  const QSignalBlocker blocker(_resolutionSelector);
  _resolutionSelector->clear();
  const int entries = simulator ? CommonResolutions + 1 : CommonResolutions;
  for (int i = 0; i < entries; ++i) {
    _resolutionSelector->addItem(QString::fromLatin1(Resolutions[i].text));
  }
  // A resolution not in the list shows the first entry and leaves the configuration alone. A
  // stored 1024x768 without the simulator finds no match among three entries and gives index 0;
  // once the simulator connects, four entries are searched and index 3 is selected.
  int selected = 0;
  if (stored.size() == 2) {
    for (int i = 0; i < entries; ++i) {
      if (stored[0] == Resolutions[i].width && stored[1] == Resolutions[i].height) {
        selected = i;
        break;
      }
    }
  }
  _resolutionSelector->setCurrentIndex(selected);
}

void BaseDialog::on_resolutionSelector_currentIndexChanged(int index) {
  // The upper bound is inclusive because index 3 is the simulator's entry. Index -1, an empty
  // selection, falls back to 320x240.
  const Resolution& chosen = index >= 1 && index <= CommonResolutions ? Resolutions[index] : Resolutions[0];
  tyk::core::Vector<unsigned int> value;
  value.append(chosen.width);
  value.append(chosen.height);
  // Width then height, exactly two elements: the form MyCamera::write() accepts for camera 0.
  writeConfigVariable(CameraResolution, Variant(value));
}

void BaseDialog::on_disableDriveSystem_stateChanged(int state) {
  writeConfigVariable(DisableDriveSystem, Variant(state == Qt::Checked));
}

void BaseDialog::update(const plugin::gui::DeviceHistoryBundle& bundle) {
  const plugin::gui::VariableHistoryBuffer* frequency = bundle.getInputHistory(CameraFrequency);
  // A history may be absent or empty; last() is read only after both are ruled out. Earlier values
  // in the bundle are skipped, as the label shows just the newest rate.
  if (frequency && !frequency->empty()) {
    _frequencyValue->setText(QStringLiteral("%1 Hz").arg(wholeFrequency(frequency->last())));
  }
  // The presence of a history is enough here, since the selector reads the current state itself.
  if (bundle.getStateVariableHistory(ConnectedToSimulator)) {
    updateResolutionSelector();
  }
  const plugin::gui::VariableHistoryBuffer* disable = bundle.getConfigVariableHistory(DisableDriveSystem);
  if (disable && !disable->empty()) {
    // Keeps a value that came from the configuration from being written back by the stateChanged
    // slot.
    const QSignalBlocker blocker(_disableDriveSystem);
    _disableDriveSystem->setChecked(disable->last().toBool());
  }
}

void BaseDialog::showEarlierErrors() {
  Variant kept;
  try {
    // Asks the simulation side for the entries it kept. Failure to answer must not escape, because
    // this runs inside the constructor and would prevent the dialog from opening.
    kept = simulationDirectExec(Variant(static_cast<SimulationDirectExecRole>(Rovalo::ErrorEntriesRole)),
                                Variant());
  } catch (const std::exception&) {
    // A run-time side that cannot answer has told nothing yet.
    return;
  }
  // Each line's stamp and the message the robot library made, shown in the chosen language.
  if (const auto* entries = kept.getIf<std::vector<std::pair<std::string, tyk::core::Message>>>()) {
    for (const auto& entry : *entries) {
      _log.post(entry.second, QString::fromStdString(entry.first));
    }
  }
}

// Log messages go in as messages, notices as plain text between two empty posts that set them
// apart; other roles are ignored.
void BaseDialog::on_messageReceived(::plugin::plugin::DataRole role, const Variant& value) {
  if (role == Rovalo::LogRole) {
    _log.post(tyk::core::variant::variantMessage(value));
  } else if (role == NoticeRole) {
    _log.post(QString());
    _log.post(variantText(value));
    _log.post(QString());
  }
}

QString BaseDialog::helpContext() const { return QStringLiteral("base"); }

// These captions are set here and not in the constructor, so a change of language needs only
// another call. The colon is added outside trans(), which keeps punctuation out of the looked-up
// text.
void BaseDialog::translate() {
  _camera->setTitle(trans("Camera"));
  _resolutionCaption->setText(trans("Resolution") + QLatin1Char(':'));
  _frequencyCaption->setText(trans("Frequency") + QLatin1Char(':'));
  _disableDriveSystem->setText(trans("Disable drive system"));
}

// Nothing to do on either change: the selector follows the connectedToSimulator variable through
// update().
void BaseDialog::connected() {}

void BaseDialog::disconnected() {}

} // namespace rovalogui
