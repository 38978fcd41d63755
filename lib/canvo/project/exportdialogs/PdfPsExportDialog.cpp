/*
 * Lets the user choose resolution, paper size and full-page output for a PDF or PostScript export,
 * and remembers the choices in QSettings. The constructor fills the lists, connects the slots and
 * then loads the stored values, which go through the same setters callers use. Each list entry
 * carries its number as item data, and the getters read that rather than the visible text. Program
 * and project exports differ in settings group, default paper size and the "Adjusted" entry.
 */
#include "canvo/project/exportdialogs/PdfPsExportDialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPageSize>
#include <QSettings>
#include <QSpinBox>

namespace canvo {
namespace project {
namespace exportdialogs {

namespace {
// The entry that holds the user-defined resolution, and the paper-size entry that unknown
// page-size numbers fall back to ("Adjusted"; a project export has no such entry).
constexpr int UserDefinedEntry = 4;
constexpr int FallbackPaperEntry = 4;
constexpr int DefaultResolution = 300;
constexpr int DefaultUserResolution = 100;
} // namespace

PdfPsExportDialog::PdfPsExportDialog(bool projectExport, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), _projectExport(projectExport), _resChoice(new QComboBox(this)),
      _userResolution(new QSpinBox(this)), _paperSizeChoice(new QComboBox(this)),
      _fullPage(new QCheckBox(tr("Full page"), this)),
      _buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this)) {
  setWindowTitle(tr("PDF / PostScript export"));
  _resChoice->setObjectName(QStringLiteral("resChoice"));
  _userResolution->setObjectName(QStringLiteral("userResolution"));
  _paperSizeChoice->setObjectName(QStringLiteral("paperSizeChoice"));
  _fullPage->setObjectName(QStringLiteral("fullPage"));
  _buttons->setObjectName(QStringLiteral("buttons"));

  // These four take indices 0 to 3, which puts the user-defined entry at UserDefinedEntry; adding
  // a resolution means changing that constant.
  for (const int dpi : {72, 150, 300, 600}) {
    _resChoice->addItem(QString::number(dpi), dpi);
  }
  // The value 0 marks the entry whose resolution comes from the spin box.
  _resChoice->addItem(tr("User defined:"), 0);
  _userResolution->setRange(1, 1200);

  _paperSizeChoice->addItem(tr("A3"), int(QPageSize::A3));
  _paperSizeChoice->addItem(tr("A4"), int(QPageSize::A4));
  _paperSizeChoice->addItem(tr("Legal"), int(QPageSize::Legal));
  _paperSizeChoice->addItem(tr("Letter"), int(QPageSize::Letter));
  // Must stay the fifth entry, because FallbackPaperEntry refers to it by index.
  if (!_projectExport) {
    _paperSizeChoice->addItem(tr("Adjusted"), AdjustedPaperSize);
  }

  auto* const resolutionGroup = new QGroupBox(tr("Resolution (DPI)"), this);
  auto* const resolutionRow = new QHBoxLayout(resolutionGroup);
  resolutionRow->addWidget(_resChoice);
  resolutionRow->addWidget(_userResolution);
  auto* const paperGroup = new QGroupBox(tr("Paper size"), this);
  auto* const paperRow = new QHBoxLayout(paperGroup);
  paperRow->addWidget(_paperSizeChoice);
  paperRow->addWidget(_fullPage);
  auto* const layout = new QVBoxLayout(this);
  layout->addWidget(resolutionGroup);
  layout->addWidget(paperGroup);
  layout->addWidget(_buttons);

  const QString chooseResolution = tr("Choose resolution here");
  resolutionGroup->setWhatsThis(chooseResolution);
  _resChoice->setWhatsThis(chooseResolution);
  _userResolution->setWhatsThis(tr("Use this to specify a special resolution"));
  const QString choosePaper = tr("Choose paper size here");
  paperGroup->setWhatsThis(choosePaper);
  _paperSizeChoice->setWhatsThis(choosePaper);

  // Connected after the lists are filled, so adding the first entry does not yet call the slots.
  connect(_resChoice, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &PdfPsExportDialog::on_resChoice_currentIndexChanged);
  connect(_paperSizeChoice, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &PdfPsExportDialog::on_paperSizeChoice_currentIndexChanged);
  connect(_buttons, &QDialogButtonBox::accepted, this, &PdfPsExportDialog::on_buttons_accepted);
  connect(_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  _resChoice->setCurrentIndex(0);
  // Index 0 is already current after filling, so the line above emits no signal; the direct call
  // is what disables the spin box for 72 DPI.
  on_resChoice_currentIndexChanged(0);
  loadSettings();
}

// Separate groups keep the choices of one kind of export from overwriting those of the other.
QString PdfPsExportDialog::group() const {
  return _projectExport ? QStringLiteral("Export/ProjectToPdfPs") : QStringLiteral("Export/ProgramToPdfPs");
}

int PdfPsExportDialog::defaultPaperSize() const {
  return _projectExport ? int(QPageSize::A4) : AdjustedPaperSize;
}

void PdfPsExportDialog::loadSettings() {
  QSettings settings;
  settings.beginGroup(group());
  const QVariant position = settings.value(QStringLiteral("windowPosition"));
  // A missing entry yields an invalid variant, and the dialog then keeps its default position.
  if (position.type() == QVariant::Point) {
    move(position.toPoint());
  }
  bool ok = false;
  int resolution = settings.value(QStringLiteral("resolution"), DefaultResolution).toInt(&ok);
  // Stored text that is not a number falls back to 300, just as a missing entry does.
  setResolution(ok ? resolution : DefaultResolution);
  resolution = settings.value(QStringLiteral("userresolution"), DefaultUserResolution).toInt(&ok);
  // Comes after setResolution(), which may itself write the spin box. With 300 chosen and 450 in
  // the box, both numbers are restored.
  _userResolution->setValue(ok ? resolution : DefaultUserResolution);
  _fullPage->setChecked(settings.value(QStringLiteral("fullpage"), false).toBool());
  const int paper = settings.value(QStringLiteral("paperSize"), defaultPaperSize()).toInt(&ok);
  // Follows the full-page setting because "Adjusted" forces the check mark; the other way round, a
  // stored false could clear it.
  setPaperSize(ok ? paper : defaultPaperSize());
}

int PdfPsExportDialog::resolution() const {
  const int chosen = _resChoice->currentData().toInt();
  return chosen > 0 ? chosen : _userResolution->value();
}

// A listed value selects its entry; another one, such as 200, selects the user-defined entry and
// goes into the spin box, which limits it to 1 to 1200. The test for a positive number keeps 0
// from matching the marker of that entry.
void PdfPsExportDialog::setResolution(int resolution) {
  const int entry = _resChoice->findData(resolution);
  if (resolution > 0 && entry >= 0) {
    _resChoice->setCurrentIndex(entry);
    return;
  }
  _resChoice->setCurrentIndex(UserDefinedEntry);
  _userResolution->setValue(resolution);
}

int PdfPsExportDialog::paperSize() const {
  if (_paperSizeChoice->currentIndex() < 0) {
    return defaultPaperSize();
  }
  return _paperSizeChoice->currentData().toInt();
}

void PdfPsExportDialog::setPaperSize(int paperSize) {
  const int entry = _paperSizeChoice->findData(paperSize);
  // In a project export the entries end at index 3, so index 4 leaves the box without a current
  // entry and paperSize() answers A4.
  _paperSizeChoice->setCurrentIndex(entry >= 0 ? entry : FallbackPaperEntry);
  if (_paperSizeChoice->currentIndex() < 0) {
    // No entry chosen (a project export given "Adjusted"): "Full page" stays as it is.
    _fullPage->setEnabled(true);
  }
}

bool PdfPsExportDialog::fullPage() const { return _fullPage->isChecked(); }

void PdfPsExportDialog::on_resChoice_currentIndexChanged(int index) {
  _userResolution->setEnabled(index >= 0 && _resChoice->itemData(index).toInt() == 0);
}

void PdfPsExportDialog::on_paperSizeChoice_currentIndexChanged(int index) {
  if (index < 0) {
    return;
  }
  // Adjusted paper implies a full page, so the box is checked and locked. Choosing another size
  // unlocks it but leaves it checked.
  const bool adjusted = _paperSizeChoice->itemData(index).toInt() == AdjustedPaperSize;
  _fullPage->setEnabled(!adjusted);
  if (adjusted) {
    _fullPage->setChecked(true);
  }
}

// Stores the choices before closing with accept(); Cancel goes to reject() and leaves the settings
// untouched.
void PdfPsExportDialog::on_buttons_accepted() {
  QSettings settings;
  settings.beginGroup(group());
  // Stores the effective number, so a user-defined 200 is saved under both resolution keys and
  // loads back as user-defined.
  settings.setValue(QStringLiteral("resolution"), resolution());
  settings.setValue(QStringLiteral("userresolution"), _userResolution->value());
  settings.setValue(QStringLiteral("paperSize"), paperSize());
  settings.setValue(QStringLiteral("fullpage"), _fullPage->isChecked());
  settings.setValue(QStringLiteral("windowPosition"), pos());
  settings.endGroup();
  accept();
}

} // namespace exportdialogs
} // namespace project
} // namespace canvo
