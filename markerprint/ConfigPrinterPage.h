#ifndef MARKERPRINT_CONFIGPRINTERPAGE_H
#define MARKERPRINT_CONFIGPRINTERPAGE_H

#include <QWizardPage>

class QCheckBox;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace markerprint {

/// A page preparing the printer, with the same id printing choice as the selection page. The
/// wizard does not show it.
class ConfigPrinterPage : public QWizardPage {
  Q_OBJECT
public:
  ConfigPrinterPage(QPrinter* printer, QWidget* parent = nullptr);

  QPushButton* setupPrinterButton() const { return _setupPrinter; }
  QCheckBox* printIds() const { return _printIds; }
  QLineEdit* prefix() const { return _prefix; }

public slots:
  void on_setupPrinterPb_clicked();

private:
  QPrinter* _printer;
  QPushButton* _setupPrinter;
  QCheckBox* _printIds;
  QLineEdit* _prefix;
};

} // namespace markerprint

#endif
