#ifndef MARKERPRINT_FINISHPAGE_H
#define MARKERPRINT_FINISHPAGE_H

#include <QWizardPage>

class QCheckBox;

namespace markerprint {

/// The last page: where the markers went, and whether to go back and write more.
class FinishPage : public QWizardPage {
  Q_OBJECT
public:
  FinishPage(int selectPageId, QWidget* parent = nullptr);

  void initializePage() override;
  int nextId() const override;
  bool validatePage() override;

  QCheckBox* printMore() const { return _printMore; }

public slots:
  void on_printMore_toggled(bool checked);

private:
  QCheckBox* _printMore;
  int _selectPageId;
};

} // namespace markerprint

#endif
