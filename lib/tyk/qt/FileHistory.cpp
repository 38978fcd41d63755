/*
 * Keeps the recent-file list in QSettings alone: add(), history() and the menu each read the
 * stored list afresh, so there is no second copy to keep in step. The menu is refilled whenever it
 * is about to show, and a picked entry leaves through triggered() as its text.
 */
#include "tyk/qt/FileHistory.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QSettings>

#include "tyk/qt/translation/Manager.h"

namespace tyk {
namespace qt {

namespace {

const char* const historyKey = "fileHistory";
const char* const directoryKey = "loadDirectory";

FileHistory* instance = nullptr;

// The menu is a widget: the history goes before the application's widgets do.
void destroySingleton() {
  delete instance;
  instance = nullptr;
}

QStringList storedHistory() { return QSettings().value(QLatin1String(historyKey)).toStringList(); }

} // namespace

FileHistory& FileHistory::singleton() {
  static FileHistory* const history = [] {
    instance = new FileHistory;
    qAddPostRoutine(destroySingleton);
    return instance;
  }();
  return *history;
}

FileHistory::FileHistory() : _menu(new QMenu) {
  QStringList cleaned;
  for (const QString& entry : storedHistory()) {
    // The first of several equal entries stays, which keeps the most recent position, and missing
    // files use up none of the maxEntries places.
    if (!cleaned.contains(entry) && QFileInfo::exists(entry) && cleaned.size() < maxEntries) {
      cleaned << entry;
    }
  }
  QSettings().setValue(QLatin1String(historyKey), cleaned);
  _menu->setEnabled(!cleaned.isEmpty());
  connect(_menu.get(), &QMenu::aboutToShow, this, &FileHistory::on_aboutToShow);
  connect(_menu.get(), &QMenu::triggered, this, &FileHistory::on_menu_triggered);
  connect(&translation::Manager::singleton(), &translation::Manager::languageChanged, this,
          &FileHistory::translate);
  FileHistory::translate();
}

FileHistory::~FileHistory() = default;

void FileHistory::add(const QFileInfo& file) {
  const QString path = file.absoluteFilePath();
  QStringList list = storedHistory();
  // Removing before prepending moves a known file up instead of listing it twice: adding c to a,
  // b, c gives c, a, b.
  list.removeAll(path);
  list.prepend(path);
  while (list.size() > maxEntries) {
    list.removeLast();
  }
  // The constructor disables the menu when the cleaned list is empty.
  _menu->setEnabled(true);
  QSettings settings;
  settings.setValue(QLatin1String(historyKey), list);
  settings.setValue(QLatin1String(directoryKey), file.absolutePath());
}

QStringList FileHistory::history() const { return storedHistory(); }

void FileHistory::translate() { _menu->setTitle(tr("Recent Files")); }

void FileHistory::on_aboutToShow() {
  // Without this, each opening would append the whole list again.
  _menu->clear();
  for (const QString& path : storedHistory()) {
    _menu->addAction(path);
  }
}

void FileHistory::on_menu_triggered(QAction* action) { emit triggered(action->text()); }

} // namespace qt
} // namespace tyk
