/*
 * Builds the wizard page that prepares printing. The printer set-up changes the shared QPrinter
 * directly, while the id options are published as wizard fields that other pages can read by name.
 */
#include "ConfigPrinterPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {
namespace dialog {

ConfigPrinterPage::ConfigPrinterPage(QPrinter* printer, const Translator& trans, QWidget* parent)
    : QWizardPage(parent), _printer(printer), _setup(new QPushButton(trans("Setup printer..."), this)),
      _printIds(new QCheckBox(trans("Print marker IDs. Prefix:"), this)), _prefix(new QLineEdit(this)) {
  setTitle(trans("Preparation"));
  setSubTitle(trans("Configure your printer."));
  QVBoxLayout* layout = new QVBoxLayout(this);
  QHBoxLayout* setupRow = new QHBoxLayout;
  setupRow->addWidget(_setup);
  setupRow->addStretch();
  layout->addLayout(setupRow);
  QHBoxLayout* idRow = new QHBoxLayout;
  idRow->addWidget(_printIds);
  idRow->addWidget(_prefix);
  idRow->addStretch();
  layout->addLayout(idRow);
  // toggled() fires only on a change, so the prefix must start disabled to match the unchecked
  // box.
  _prefix->setEnabled(false);
  connect(_printIds, &QCheckBox::toggled, _prefix, &QLineEdit::setEnabled);
  connect(_setup, &QPushButton::clicked, this, &ConfigPrinterPage::setupPrinter);
  registerField("printIds", _printIds);
  registerField("idPrefix", _prefix);
}

void ConfigPrinterPage::setupPrinter() {
  QPrintDialog dialog(_printer, this);
  // The result is not needed: the dialog puts accepted settings into the printer itself.
  dialog.exec();
}

} // namespace dialog
} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik
