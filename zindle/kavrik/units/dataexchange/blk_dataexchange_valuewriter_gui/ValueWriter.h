#ifndef KAVRIK_UNITS_DATAEXCHANGE_DIALOG_VALUEWRITER_H
#define KAVRIK_UNITS_DATAEXCHANGE_DIALOG_VALUEWRITER_H

#include <QCheckBox>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "plugin/gui/UnitDialog.h"

namespace kavrik {
namespace units {
namespace dataexchange {
namespace dialog {

/// The file a value writer records into, whether a run appends to it, and the lines written.
class ValueWriter : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit ValueWriter(plugin::gui::UnitDelegate& delegate);
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

private slots:
  void on_file_textChanged(const QString& text);
  void on_fileButton_clicked();
  void on_append_stateChanged(int state);

private:
  QLabel* _fileLabel;
  QLineEdit* _file;
  QPushButton* _fileButton;
  QLabel* _appendLabel;
  QCheckBox* _append;
  QLabel* _stepLabel;
  QLCDNumber* _step;
};

} // namespace dialog
} // namespace dataexchange
} // namespace units
} // namespace kavrik

#endif
