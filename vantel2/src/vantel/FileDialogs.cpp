/*
 * Shows the dialogs that ask for a file to open or to write. Opening goes to a shared widget
 * helper, while saving sets up its own QFileDialog so that the preselected filter, the default
 * suffix and the filter finally used can be handled.
 */
#include "vantel/FileDialogs.h"

#include <QFileDialog>

#include "tyk/qt/gui/widgets/FileDialog.h"

namespace vantel {

QString FileDialogs::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                  const QString& filter) {
  return tyk::qt::gui::widgets::FileDialog::openFileName(parent, caption, folder, filter);
}

QString FileDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                                  const QStringList& filters, QString* selectedFilter,
                                  const QString& defaultSuffix) {
  QFileDialog dialog(parent, caption, proposed);
  tyk::qt::gui::widgets::FileDialog::fitColumns(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  // A preselection that is not in the list is passed over, and the dialog keeps its own first
  // choice.
  if (selectedFilter && filters.contains(*selectedFilter)) {
    dialog.selectNameFilter(*selectedFilter);
  }
  if (!defaultSuffix.isEmpty()) {
    dialog.setDefaultSuffix(defaultSuffix);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return QString();
  }
  // Written back only after acceptance, so a cancelled dialog leaves the caller's filter as it
  // was.
  if (selectedFilter) {
    *selectedFilter = dialog.selectedNameFilter();
  }
  return dialog.selectedFiles().first();
}

} // namespace vantel
