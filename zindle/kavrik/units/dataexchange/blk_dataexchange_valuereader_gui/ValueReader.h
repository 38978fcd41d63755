#ifndef KAVRIK_UNITS_DATAEXCHANGE_DIALOG_VALUEREADER_H
#define KAVRIK_UNITS_DATAEXCHANGE_DIALOG_VALUEREADER_H

#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "plugin/gui/UnitDialog.h"

namespace kavrik {
namespace units {
namespace dataexchange {
namespace dialog {

/// The file a value reader replays and the number of lines it has read in this pass.
class ValueReader : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit ValueReader(plugin::gui::UnitDelegate& delegate);
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

private slots:
  void on_file_textChanged(const QString& text);
  void on_fileButton_clicked();

private:
  QLabel* _fileLabel;
  QLineEdit* _file;
  QPushButton* _fileButton;
  QLabel* _stepLabel;
  QLCDNumber* _step;
};

} // namespace dialog
} // namespace dataexchange
} // namespace units
} // namespace kavrik

#endif
