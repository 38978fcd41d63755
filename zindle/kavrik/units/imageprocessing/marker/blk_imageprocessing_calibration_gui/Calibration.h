#ifndef KAVRIK_UNITS_IMAGEPROCESSING_MARKER_DIALOG_CALIBRATION_H
#define KAVRIK_UNITS_IMAGEPROCESSING_MARKER_DIALOG_CALIBRATION_H

#include <functional>

#include <QListWidget>
#include <QPushButton>
#include <QStringList>

#include "CalibrationSlots.h"
#include "plugin/gui/UnitDialog.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {
namespace dialog {

/// The Calibration block's stored camera calibrations: the list of their image sizes, "Load"
/// to add calibration files (".yml") to them, "Clear" to remove all, "Generate..." to start the
/// camera calibration program. The calibrations are kept as texts in the inputs "c0" to "c15"
/// (in size order) and as a map in the state variable "params".
class Calibration : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  /// Asks the user for files to open: (parent, caption, start folder, filter) → chosen paths.
  typedef std::function<QStringList(QWidget*, const QString&, const QString&, const QString&)> FileChooser;

  explicit Calibration(plugin::gui::UnitDelegate& delegate);
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

  /// Replaces the file dialog (tests choose the files).
  void setFileChooser(const FileChooser& chooser) { _chooseFiles = chooser; }
  /// Where the next file dialog opens; empty before the first.
  QString lastLocation() const { return _lastLocation; }

private slots:
  void on_openPb_clicked();
  void on_genPb_clicked();
  void on_clearPb_clicked();

private:
  void reloadParams(const CalibrationMap& map);
  void showError(const QString& message);

  QListWidget* _sizes;
  QPushButton* _openPb;
  QPushButton* _clearPb;
  QPushButton* _genPb;
  QString _lastLocation;
  FileChooser _chooseFiles;
};

} // namespace dialog
} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
