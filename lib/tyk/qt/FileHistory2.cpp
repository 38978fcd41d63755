/*
 * Relabels the base class's menu entries with short file names, numbered up to the tenth, while
 * each action's data carries the full path that a pick emits.
 */
#include "tyk/qt/FileHistory2.h"

#include <QAction>
#include <QMenu>

namespace tyk {
namespace qt {

FileHistory2::FileHistory2() { FileHistory2::translate(); }

void FileHistory2::translate() { menu()->setTitle(tr("&Recent Projects")); }

void FileHistory2::on_aboutToShow() {
  FileHistory::on_aboutToShow();
  int n = 0;
  for (QAction* action : menu()->actions()) {
    ++n;
    // Taken before setText() below replaces the full path.
    const QString path = action->text();
    action->setData(path);
    const QString name = QFileInfo(path).fileName();
    // The tenth entry gets 10 % 10, so its mnemonic is 0.
    if (n <= 10) {
      action->setText(QStringLiteral("&%1  %2").arg(n % 10).arg(name));
    } else {
      action->setText(QStringLiteral("    %1").arg(name));
    }
  }
}

void FileHistory2::on_menu_triggered(QAction* action) { emit triggered(action->data().toString()); }

} // namespace qt
} // namespace tyk
