/*
 * Helps dialogs with paths: one function attaches file system completion to a line edit, the other
 * shows a folder in the desktop's file manager. They share no state.
 */
#include "FilePaths.h"

#include <QCompleter>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QUrl>

// QDirModel is the model that sorts folders after files; QFileSystemModel always lists them first.
#define QT_NO_DEPRECATED_WARNINGS
#include <QDirModel>

namespace kavrik {
namespace units {
namespace dataexchange {

QCompleter* completePaths(QLineEdit* edit, bool foldersOnly) {
  // Ownership runs from the edit to the completer to the model, so deleting the edit frees all
  // three.
  QCompleter* completer = new QCompleter(edit);
  QT_WARNING_PUSH
  QT_WARNING_DISABLE_DEPRECATED
  QDirModel* model =
      new QDirModel(QStringList(), (foldersOnly ? QDir::AllDirs : QDir::AllEntries) | QDir::NoDotAndDotDot,
                    QDir::Name | QDir::IgnoreCase | QDir::DirsLast, completer);
  QT_WARNING_POP
  completer->setModel(model);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  edit->setCompleter(completer);
  return completer;
}

void openFolder(const QString& text, const QString& fallback) {
  const QFileInfo folder(text);
  // A relative path is made absolute against the working directory; a path that names a file goes
  // to the fallback.
  const QString path = !text.isEmpty() && folder.isDir() ? folder.absoluteFilePath() : fallback;
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace dataexchange
} // namespace units
} // namespace kavrik
