/*
 * Asks for image quality and compression before an export and passes the answers to the image
 * writer. The static entry point finds out what the writer supports, runs the dialog only if there
 * is something to choose, and applies the accepted values. The constructor wires the controls and
 * then loads the stored settings; accepting writes them back, while cancelling stores nothing.
 */
#include "tyk/qt/exportdialogs/ImgExportDialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QImageIOHandler>
#include <QImageWriter>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>

namespace tyk {
namespace qt {
namespace exportdialogs {

namespace {

// Loading and saving must use the same group, or the stored choices would not be found again.
const char* const kGroup = "Export/ProgramToImage";

} // namespace

// True means the export can go on, also when the format offers neither option and no dialog
// appears. False means a null writer or a cancelled dialog, and the writer's options are then
// untouched. The writer must already know its format or target, since supportsOption depends on
// it.
bool ImgExportDialog::setupWriter(QImageWriter* writer, QWidget* parent, Qt::WindowFlags flags) {
  if (!writer) {
    return false;
  }
  const bool qualitySupported = writer->supportsOption(QImageIOHandler::Quality);
  const bool compressionSupported = writer->supportsOption(QImageIOHandler::CompressionRatio);
  if (!qualitySupported && !compressionSupported) {
    return true;
  }
  ImgExportDialog dialog(qualitySupported, compressionSupported, parent, flags);
  if (dialog.exec() != QDialog::Accepted) {
    return false;
  }
  if (qualitySupported) {
    writer->setQuality(dialog.quality());
  }
  if (compressionSupported) {
    writer->setCompression(dialog.compression() ? 1 : 0);
  }
  return true;
}

ImgExportDialog::ImgExportDialog(bool qualitySupported, bool compressionSupported, QWidget* parent,
                                 Qt::WindowFlags flags)
    : QDialog(parent, flags),
      _buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this)),
      _customQuality(new QCheckBox(tr("Quality:"), this)), _qualitySlider(new QSlider(Qt::Horizontal, this)),
      _qualitySpinBox(new QSpinBox(this)), _compression(new QCheckBox(tr("Enable compression"), this)) {
  setWindowTitle(tr("Image export"));
  _buttons->setObjectName(QStringLiteral("buttons"));
  _qualitySlider->setRange(0, 100);
  _qualitySpinBox->setRange(0, 100);

  auto* layout = new QVBoxLayout(this);
  auto* qualityRow = new QHBoxLayout;
  qualityRow->addWidget(_customQuality);
  qualityRow->addWidget(_qualitySlider);
  qualityRow->addWidget(_qualitySpinBox);
  layout->addLayout(qualityRow);
  layout->addWidget(_compression);
  layout->addWidget(_buttons);

  _customQuality->setWhatsThis(tr("Check this if you want to customize the image's quality"));
  const QString adjust = tr("Adjust quality (if supported by the chosen format)");
  _qualitySlider->setWhatsThis(adjust);
  _qualitySpinBox->setWhatsThis(adjust);
  _compression->setWhatsThis(tr("Enable lossless compression (if supported by the chosen format)"));

  connect(_buttons, &QDialogButtonBox::accepted, this, &ImgExportDialog::on_buttons_accepted);
  connect(_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Slider and spin box drive each other. This ends by itself because valueChanged is sent only on
  // a real change: the slider at 70 sets the spin box to 70, whose call back to the slider changes
  // nothing.
  connect(_qualitySlider, &QSlider::valueChanged, _qualitySpinBox, &QSpinBox::setValue);
  connect(_qualitySpinBox, qOverload<int>(&QSpinBox::valueChanged), _qualitySlider, &QSlider::setValue);
  connect(_customQuality, &QCheckBox::toggled, _qualitySlider, &QWidget::setEnabled);
  connect(_customQuality, &QCheckBox::toggled, _qualitySpinBox, &QWidget::setEnabled);

  loadSettings(qualitySupported, compressionSupported);
}

void ImgExportDialog::loadSettings(bool qualitySupported, bool compressionSupported) {
  QSettings settings;
  settings.beginGroup(QLatin1String(kGroup));
  // Without a stored point the dialog stays where it would open by default.
  const QVariant position = settings.value(QStringLiteral("windowPosition"));
  if (position.type() == QVariant::Point) {
    move(position.toPoint());
  }
  const bool custom = settings.value(QStringLiteral("customQuality"), false).toBool();
  bool ok = false;
  int quality = settings.value(QStringLiteral("quality"), 100).toInt(&ok);
  // A stored value that is no number counts as missing; one outside 0 … 100 is held at the bound.
  quality = ok ? qBound(0, quality, 100) : 100;
  const bool compression = settings.value(QStringLiteral("compression"), false).toBool();

  _customQuality->setChecked(custom);
  _qualitySlider->setValue(quality);
  _qualitySpinBox->setValue(quality);
  _compression->setChecked(compression);

  // Must follow the setChecked calls above: checking the box enables slider and spin box through
  // its toggled signal, even if quality is unsupported. If the box stays unchecked no signal
  // comes, and both would remain enabled without these lines.
  _customQuality->setEnabled(qualitySupported);
  _qualitySlider->setEnabled(qualitySupported && custom);
  _qualitySpinBox->setEnabled(qualitySupported && custom);
  // Shown as off and 0 only in the dialog; the stored choice survives, because disabled controls
  // are not saved.
  if (!qualitySupported) {
    _customQuality->setChecked(false);
    _qualitySlider->setValue(0);
    _qualitySpinBox->setValue(0);
  }
  _compression->setEnabled(compressionSupported);
  if (!compressionSupported) {
    _compression->setChecked(false);
  }
}

// QImageWriter takes -1 as the format's default quality, so an unchecked box leaves the choice to
// the format.
int ImgExportDialog::quality() const { return _customQuality->isChecked() ? _qualitySlider->value() : -1; }

bool ImgExportDialog::compression() const { return _compression->isChecked(); }

void ImgExportDialog::on_buttons_accepted() {
  QSettings settings;
  settings.beginGroup(QLatin1String(kGroup));
  settings.setValue(QStringLiteral("windowPosition"), pos());
  // A disabled control shows a forced value and not the user's choice. Skipping it keeps, say, a
  // stored quality of 80 intact after an export to a format without quality.
  if (_customQuality->isEnabled()) {
    settings.setValue(QStringLiteral("customQuality"), _customQuality->isChecked());
    settings.setValue(QStringLiteral("quality"), _qualitySlider->value());
  }
  if (_compression->isEnabled()) {
    settings.setValue(QStringLiteral("compression"), _compression->isChecked());
  }
  accept();
}

} // namespace exportdialogs
} // namespace qt
} // namespace tyk
