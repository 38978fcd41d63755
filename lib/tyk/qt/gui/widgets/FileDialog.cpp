#include "tyk/qt/gui/widgets/FileDialog.h"

#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

namespace {

/// Qt's dialog sizes its columns for English dates and sizes ("10/29/81 02:02PM"): a longer title
/// is cut. Every column but the name gets at least its title's width; the name column keeps the
/// rest of the list's width, but never less than its own title.
void fitHeader(QTreeView& list) {
  QHeaderView& header = *list.header();
  const int last = header.count() - 1;
  if (last < 1) {
    return;
  }
  int others = 0;
  for (int section = 1; section <= last; ++section) {
    if (!header.isSectionHidden(section)) {
      const int needed = std::max(header.sectionSize(section), header.sectionSizeHint(section));
      // The last column stretches into what the others leave: at least its title's width.
      header.resizeSection(section, needed);
      others += needed;
    }
  }
  const int name = std::max(header.sectionSizeHint(0), list.viewport()->width() - others);
  header.resizeSection(0, std::min(header.sectionSize(0), name));
  // Too narrow still: the window grows by what is missing, as far as the screen allows.
  const int missing = header.length() - list.viewport()->width();
  QWidget* const window = list.window();
  if (missing > 0 && window) {
    const QScreen* const screen = window->screen();
    const int widest = screen ? screen->availableGeometry().width() : window->width() + missing;
    window->resize(std::min(window->width() + missing, widest), window->height());
  }
}

/// Fits the columns each time the dialog is shown, once its widgets have their sizes.
class ColumnFitter : public QObject {
public:
  explicit ColumnFitter(QFileDialog& dialog) : QObject(&dialog), _dialog(&dialog) {
    dialog.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == _dialog && event->type() == QEvent::Show) {
      QPointer<QFileDialog> dialog = _dialog;
      QTimer::singleShot(0, this, [dialog] {
        if (!dialog) {
          return;
        }
        for (QTreeView* list : dialog->findChildren<QTreeView*>()) {
          fitHeader(*list);
        }
      });
    }
    return false;
  }

private:
  QPointer<QFileDialog> _dialog;
};

/// The dialog's first chosen path, or an empty text when it was cancelled.
QStringList run(QFileDialog& dialog) {
  FileDialog::fitColumns(dialog);
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

QString first(const QStringList& files) { return files.isEmpty() ? QString() : files.front(); }

} // namespace

void FileDialog::fitColumns(QFileDialog& dialog) {
  // Once per dialog, however often it is asked for.
  static const char* const Fitted = "tykColumnsFitted";
  if (!dialog.property(Fitted).toBool()) {
    dialog.setProperty(Fitted, true);
    new ColumnFitter(dialog);
  }
}

QString FileDialog::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) {
  QFileDialog dialog(parent, caption, folder, filter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  return first(run(dialog));
}

QStringList FileDialog::openFileNames(QWidget* parent, const QString& caption, const QString& folder,
                                      const QString& filter) {
  QFileDialog dialog(parent, caption, folder, filter);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  return run(dialog);
}

QString FileDialog::saveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                                 const QString& filter) {
  QFileDialog dialog(parent, caption, proposed, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  return first(run(dialog));
}

QString FileDialog::existingDirectory(QWidget* parent, const QString& caption, const QString& folder) {
  QFileDialog dialog(parent, caption, folder);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  return first(run(dialog));
}

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk
