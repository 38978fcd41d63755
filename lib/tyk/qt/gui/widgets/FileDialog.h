#ifndef TYK_QT_GUI_WIDGETS_FILEDIALOG_H
#define TYK_QT_GUI_WIDGETS_FILEDIALOG_H

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// The choosers of files and folders, as QFileDialog's static functions offer them. Where Qt shows
/// its own dialog (no desktop dialog), the columns of its detail list are as wide as their titles in
/// the chosen language ("Änderungsdatum" whole), the name column giving up the room they need.
class FileDialog {
public:
  static QString openFileName(QWidget* parent, const QString& caption, const QString& folder = QString(),
                              const QString& filter = QString());
  static QStringList openFileNames(QWidget* parent, const QString& caption, const QString& folder = QString(),
                                   const QString& filter = QString());
  static QString saveFileName(QWidget* parent, const QString& caption, const QString& proposed = QString(),
                              const QString& filter = QString());
  static QString existingDirectory(QWidget* parent, const QString& caption,
                                   const QString& folder = QString());

  /// Makes a dialog's detail columns fit their titles whenever it is shown (nothing for a desktop
  /// dialog, which has no widgets of Qt's).
  static void fitColumns(QFileDialog& dialog);
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
