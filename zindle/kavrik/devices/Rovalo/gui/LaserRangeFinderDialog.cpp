/*
 * Shows the parameters of the newest laser scan in a form, above a log of the scanner's messages.
 * The constructor builds the rows, posts the answer to one direct query and registers the scan
 * input. From then on scans arrive through update(), which hands the newest to showScan(), while
 * messages arrive through on_messageReceived(). Captions, object names and value texts are
 * separate arrays joined only by the row index.
 */
#include "LaserRangeFinderDialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/LaserScanMessage.h"
#include "tyk/core/variant/VariantText.h"
#include "tyk/math/Math.h"
#include "tyk/qt/log/View.h"

namespace rovalogui {

using tyk::core::variant::variantText;

namespace {

// Used both to register the input and to look up its history; the two must name the same input.
const char Scan[] = "scan0";
const int ScanQueryRole = 1003;
const int ScanMessageRole = 1002;

/// The captions as they are translated: the backslash keeps "[deg]" from reading as an argument
/// of the device's translation table. Qt's tools list them in the editor's general context, where
/// a device text is looked up that the device description lacks.
const char* const ScanCaptions[LaserRangeFinderDialog::Rows] = {
    QT_TRANSLATE_NOOP("canvo::sdf::ActorTypeRegistry", "Sequence number"),
    QT_TRANSLATE_NOOP("canvo::sdf::ActorTypeRegistry", "Time stamp"),
    QT_TRANSLATE_NOOP("canvo::sdf::ActorTypeRegistry", "Frame ID"),
    QT_TRANSLATE_NOOP("canvo::sdf::ActorTypeRegistry", "Minimum angle \\[deg]"),
    QT_TRANSLATE_NOOP("canvo::sdf::ActorTypeRegistry", "Maximum angle \\[deg]"),
    QT_TRANSLATE_NOOP("canvo::sdf::ActorTypeRegistry", "Angle increment \\[deg]"),
    QT_TRANSLATE_NOOP("canvo::sdf::ActorTypeRegistry", "Time increment \\[s]"),
    QT_TRANSLATE_NOOP("canvo::sdf::ActorTypeRegistry", "Scan time \\[s]"),
    QT_TRANSLATE_NOOP("canvo::sdf::ActorTypeRegistry", "Minimum range \\[m]"),
    QT_TRANSLATE_NOOP("canvo::sdf::ActorTypeRegistry", "Maximum range \\[m]"),
    QT_TRANSLATE_NOOP("canvo::sdf::ActorTypeRegistry", "Number of range measurements"),
    QT_TRANSLATE_NOOP("canvo::sdf::ActorTypeRegistry", "Number of intensity measurements")};

// Object names of the value labels, in the row order of ScanCaptions.
const char* const ValueNames[LaserRangeFinderDialog::Rows] = {
    "sequenceNumber", "timeStamp", "frameId",      "minimumAngle", "maximumAngle", "angleIncrement",
    "timeIncrement",  "scanTime",  "minimumRange", "maximumRange", "rangeCount",   "intensityCount"};

// Six significant digits hide the noise of widening a float to double: 0.1f is shown as "0.1".
QString number(float value) { return QString::number(double(value), 'g', 6); }

QString degrees(float radians) { return number(tyk::math::rad2deg(radians)); }

} // namespace

LaserRangeFinderDialog::LaserRangeFinderDialog(plugin::gui::DeviceDelegate& delegate, QWidget* parent)
    : DeviceWidget(delegate, parent), _log(this, nullptr) {
  _log.view()->setObjectName(QStringLiteral("log"));
  auto* const main = new QVBoxLayout(this);
  auto* const form = new QFormLayout;
  for (int i = 0; i < Rows; ++i) {
    // Every row reads "0" until the first scan arrives, the frame ID included.
    _values[i] = new QLabel(QStringLiteral("0"), this);
    _values[i]->setObjectName(QString::fromLatin1(ValueNames[i]));
    _captions[i] = new QLabel(this);
    form->addRow(_captions[i], _values[i]);
  }
  main->addLayout(form);

  // Asks once for text that is already available when the dialog opens; later messages come
  // through on_messageReceived(). An empty answer adds no entry to the log.
  const QString answer = variantText(
      simulationDirectExec(Variant(static_cast<SimulationDirectExecRole>(ScanQueryRole)), Variant()));
  if (!answer.isEmpty()) {
    _log.post(answer);
  }
  _log.view()->setHelpLookup([this] { return helpAction(QStringLiteral("rangefinder")); });
  main->addWidget(_log.view());

  delegate.registerInput(Scan, 1);
}

LaserRangeFinderDialog::~LaserRangeFinderDialog() = default;

// Only the newest scan of a bundle is shown and earlier ones are skipped. Without a scan in the
// bundle the rows keep their values.
void LaserRangeFinderDialog::update(const plugin::gui::DeviceHistoryBundle& bundle) {
  const plugin::gui::VariableHistoryBuffer* history = bundle.getInputHistory(Scan);
  if (history && !history->empty()) {
    // A value of another kind reads as an empty scan.
    showScan(history->last().get<tyk::core::LaserScanMessage>());
  }
}

// The last two rows give how many ranges and intensities the scan holds, not the measurements
// themselves.
void LaserRangeFinderDialog::showScan(const tyk::core::LaserScanMessage& scan) {
  // The order must follow ScanCaptions and ValueNames. A text too many fails to compile, but one
  // too few compiles and leaves the last row empty.
  const QString texts[Rows] = {QString::number(scan.header.seq),
                               QString::number(scan.header.stamp),
                               QString::fromStdString(scan.header.frame_id),
                               degrees(scan.angle_min),
                               degrees(scan.angle_max),
                               degrees(scan.angle_increment),
                               number(scan.time_increment),
                               number(scan.scan_time),
                               number(scan.range_min),
                               number(scan.range_max),
                               QString::number(scan.ranges.size()),
                               QString::number(scan.intensities.size())};
  for (int i = 0; i < Rows; ++i) {
    _values[i]->setText(texts[i]);
  }
}

// Messages of other roles are ignored.
void LaserRangeFinderDialog::on_messageReceived(::plugin::plugin::DataRole role, const Variant& value) {
  if (role == ScanMessageRole) {
    _log.post(variantText(value));
  }
}

void LaserRangeFinderDialog::translate() {
  for (int i = 0; i < Rows; ++i) {
    // The colon is added after the lookup, so the translation keys must be kept without it.
    _captions[i]->setText(trans(QString::fromLatin1(ScanCaptions[i])) + QLatin1Char(':'));
  }
}

void LaserRangeFinderDialog::connected() {}

// The last scan stays on display after a disconnect.
void LaserRangeFinderDialog::disconnected() {}

} // namespace rovalogui
