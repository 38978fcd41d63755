#include "FinishPage.h"

#include <QCheckBox>
#include <QVBoxLayout>
#include <QWizard>

#include "SelectMarkersPage.h"

namespace markerprint {

FinishPage::FinishPage(int selectPageId, QWidget* parent)
    : QWizardPage(parent), _printMore(new QCheckBox(tr("Generate more markers"), this)),
      _selectPageId(selectPageId) {
  setTitle(tr("Finished"));
  auto* const layout = new QVBoxLayout(this);
  layout->addWidget(_printMore);
  connect(_printMore, &QCheckBox::toggled, this, &FinishPage::on_printMore_toggled);
  setFinalPage(true);
}

void FinishPage::initializePage() {
  // From here on only Next and Finish, also back on the selection page.
  wizard()->setButtonLayout({QWizard::Stretch, QWizard::NextButton, QWizard::FinishButton});
  setSubTitle(tr("Your markers have been save in %1.").arg(saveDirName()));
}

void FinishPage::on_printMore_toggled(bool checked) { setFinalPage(!checked); }

int FinishPage::nextId() const { return _printMore->isChecked() ? _selectPageId : -1; }

bool FinishPage::validatePage() {
  if (_printMore->isChecked()) {
    // The selection page is in the wizard's history already: go back to it, lists as they were.
    wizard()->back();
    return false;
  }
  return true;
}

} // namespace markerprint
