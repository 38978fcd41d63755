/*
 * Closes the print wizard or leads back to the marker selection, as the check box decides.
 * Unchecked, nextId gives -1 and validatePage lets the wizard finish; checked, the page stops
 * being final and validatePage itself steps back.
 */
#include "FinishPage.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {
namespace dialog {

FinishPage::FinishPage(int selectionPageId, const Translator& trans, QWidget* parent)
    : QWizardPage(parent), _selectionPageId(selectionPageId),
      _printMore(new QCheckBox(trans("Print more markers"), this)) {
  setTitle(trans("Finished"));
  setSubTitle(trans("The page has been sent to the printer."));
  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->addWidget(_printMore);
  setFinalPage(true);
  connect(_printMore, &QCheckBox::toggled, this, &FinishPage::on_printMore_toggled);
}

void FinishPage::initializePage() {
  wizard()->setButtonLayout({QWizard::Stretch, QWizard::NextButton, QWizard::FinishButton});
}

void FinishPage::on_printMore_toggled(bool checked) {
  setFinalPage(!checked);
  emit completeChanged();
}

int FinishPage::nextId() const { return _printMore->isChecked() ? _selectionPageId : -1; }

bool FinishPage::validatePage() {
  if (!_printMore->isChecked()) {
    return true;
  }
  // QWizard does not move forward to a page already in its history, so the way to the selection
  // page is back(), and false cancels the forward move.
  wizard()->back();
  return false;
}

} // namespace dialog
} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik
