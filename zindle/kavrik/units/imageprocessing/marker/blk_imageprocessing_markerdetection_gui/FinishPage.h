#ifndef KAVRIK_UNITS_IMAGEPROCESSING_MARKER_DIALOG_FINISHPAGE_H
#define KAVRIK_UNITS_IMAGEPROCESSING_MARKER_DIALOG_FINISHPAGE_H

#include <QWizardPage>

#include "MarkerWizard.h"

class QCheckBox;

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {
namespace dialog {

/// Tells that the page was printed. With "Print more markers" checked, going on returns to the
/// selection page instead of finishing.
class FinishPage : public QWizardPage {
  Q_OBJECT
public:
  FinishPage(int selectionPageId, const Translator& trans, QWidget* parent = nullptr);

  void initializePage() override;
  int nextId() const override;
  bool validatePage() override;

private slots:
  void on_printMore_toggled(bool checked);

private:
  int _selectionPageId;
  QCheckBox* _printMore;
};

} // namespace dialog
} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
