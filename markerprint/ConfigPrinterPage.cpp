/*
 * Builds a wizard page with a printer set-up button, a check box and a prefix field. The
 * constructor ties the field's enabled state to the box and the button to the slot, which runs
 * Qt's page set-up dialog on the printer passed in.
 */
#include "ConfigPrinterPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace markerprint {

ConfigPrinterPage::ConfigPrinterPage(QPrinter* printer, QWidget* parent)
    : QWizardPage(parent), _printer(printer), _setupPrinter(new QPushButton(tr("Setup printer..."), this)),
      _printIds(new QCheckBox(tr("Print marker IDs. Prefix:"), this)), _prefix(new QLineEdit(this)) {
  setTitle(tr("Preparation"));
  setSubTitle(tr("Configure your printer."));
  // The box starts unchecked and toggled fires only on a change, so the first state is set here.
  _prefix->setEnabled(false);
  // Registered fields can be read by name from the wizard's other pages.
  registerField(QStringLiteral("printIds"), _printIds);
  registerField(QStringLiteral("idPrefix"), _prefix);
  auto* const layout = new QVBoxLayout(this);
  auto* const first = new QHBoxLayout;
  first->addWidget(_setupPrinter);
  first->addStretch();
  auto* const second = new QHBoxLayout;
  second->addWidget(_printIds);
  second->addWidget(_prefix);
  second->addStretch();
  layout->addLayout(first);
  layout->addLayout(second);
  connect(_printIds, &QCheckBox::toggled, _prefix, &QLineEdit::setEnabled);
  connect(_setupPrinter, &QPushButton::clicked, this, &ConfigPrinterPage::on_setupPrinterPb_clicked);
}

void ConfigPrinterPage::on_setupPrinterPb_clicked() {
  QPageSetupDialog dialog(_printer, this);
  dialog.exec();
}

} // namespace markerprint
