#ifndef VANTEL_FILEDIALOGS_H
#define VANTEL_FILEDIALOGS_H

#include <QString>
#include <QStringList>

class QWidget;

namespace vantel {

/// The file dialogs of the main window's file commands. The window asks through this object, so
/// that a replacement can answer without a dialog.
class FileDialogs {
public:
  virtual ~FileDialogs() = default;

  /// One existing file, or empty when cancelled.
  virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                               const QString& filter);
  /// A file name to write, or empty when cancelled. `selectedFilter` comes in as the preselected
  /// filter (one of `filters`) and goes out as the one in use when the dialog was accepted. A
  /// non-empty `defaultSuffix` is added to a name typed without suffix before the dialog asks
  /// whether to overwrite.
  virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                               const QStringList& filters, QString* selectedFilter,
                               const QString& defaultSuffix);
};

} // namespace vantel

#endif
