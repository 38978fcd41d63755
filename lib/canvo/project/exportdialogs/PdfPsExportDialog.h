#ifndef CANVO_PROJECT_EXPORTDIALOGS_PDFPSEXPORTDIALOG_H
#define CANVO_PROJECT_EXPORTDIALOGS_PDFPSEXPORTDIALOG_H

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QSpinBox;

namespace canvo {
namespace project {
namespace exportdialogs {

/// Asks for the resolution, paper size and full-page mode of a PDF or PostScript export and
/// remembers the answers, separately for whole projects ("Export/ProjectToPdfPs") and single
/// programs ("Export/ProgramToPdfPs"). Only a program export offers "Adjusted" (page size 30):
/// a page exactly the size of the drawing.
class PdfPsExportDialog : public QDialog {
  Q_OBJECT
public:
  /// The page-size number of "Adjusted" (QPageSize::Custom).
  static constexpr int AdjustedPaperSize = 30;

  explicit PdfPsExportDialog(bool projectExport, QWidget* parent = nullptr,
                             Qt::WindowFlags flags = Qt::WindowFlags());

  /// The chosen resolution in dots per inch.
  int resolution() const;
  /// The chosen page-size number (a QPageSize::PageSizeId).
  int paperSize() const;
  bool fullPage() const;

  /// Chooses the entry of the resolution, else "User defined:" with the resolution.
  void setResolution(int resolution);
  /// Chooses the entry of the page-size number, else the fifth entry (none in a project export).
  void setPaperSize(int paperSize);

public slots:
  /// Stores the choices and accepts the dialog.
  void on_buttons_accepted();
  void on_resChoice_currentIndexChanged(int index);
  void on_paperSizeChoice_currentIndexChanged(int index);

private:
  QString group() const;
  int defaultPaperSize() const;
  void loadSettings();

  bool _projectExport;
  QComboBox* _resChoice;
  QSpinBox* _userResolution;
  QComboBox* _paperSizeChoice;
  QCheckBox* _fullPage;
  QDialogButtonBox* _buttons;
};

} // namespace exportdialogs
} // namespace project
} // namespace canvo

#endif
