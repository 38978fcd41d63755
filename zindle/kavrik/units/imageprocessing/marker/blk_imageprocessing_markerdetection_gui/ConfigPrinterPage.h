#ifndef KAVRIK_UNITS_IMAGEPROCESSING_MARKER_DIALOG_CONFIGPRINTERPAGE_H
#define KAVRIK_UNITS_IMAGEPROCESSING_MARKER_DIALOG_CONFIGPRINTERPAGE_H

#include <QWizardPage>

#include "MarkerWizard.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {
namespace dialog {

/// The printer set-up and whether each marker gets its id printed below it, after a prefix
/// (wizard fields "printIds" and "idPrefix").
class ConfigPrinterPage : public QWizardPage {
  Q_OBJECT
public:
  ConfigPrinterPage(QPrinter* printer, const Translator& trans, QWidget* parent = nullptr);

private slots:
  void setupPrinter();

private:
  QPrinter* _printer;
  QPushButton* _setup;
  QCheckBox* _printIds;
  QLineEdit* _prefix;
};

} // namespace dialog
} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
