#ifndef KAVRIK_UNITS_DATAEXCHANGE_DIALOG_IMAGEREADER_H
#define KAVRIK_UNITS_DATAEXCHANGE_DIALOG_IMAGEREADER_H

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "plugin/gui/UnitDialog.h"
#include "tyk/qt/gui/widgets/ImageView.h"

namespace kavrik {
namespace units {
namespace dataexchange {
namespace dialog {

/// The image an image reader output last, its folder and prefix, the test switch and the list of
/// files found at start with the current one selected.
class ImageReader : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit ImageReader(plugin::gui::UnitDelegate& delegate);
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

private slots:
  void on_prefix_editingFinished();
  void on_dir_editingFinished();
  void on_dirButton_clicked();
  void on_openButton_clicked();
  void on_test_stateChanged(int state);

private:
  tyk::qt::gui::widgets::ImageView* _view;
  QLabel* _prefixLabel;
  QLineEdit* _prefix;
  QLabel* _dirLabel;
  QLineEdit* _dir;
  QPushButton* _dirButton;
  QPushButton* _openButton;
  QCheckBox* _test;
  QListWidget* _files;
};

} // namespace dialog
} // namespace dataexchange
} // namespace units
} // namespace kavrik

#endif
