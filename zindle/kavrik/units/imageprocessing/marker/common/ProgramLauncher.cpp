#include "ProgramLauncher.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {

namespace {

QMutex folderMutex;
QString folderOverride;

} // namespace

QString ProgramLauncher::programFolder() {
  {
    QMutexLocker lock(&folderMutex);
    if (!folderOverride.isEmpty()) {
      return folderOverride;
    }
  }
  return QCoreApplication::applicationDirPath();
}

void ProgramLauncher::setProgramFolder(const QString& folder) {
  QMutexLocker lock(&folderMutex);
  folderOverride = folder;
}

bool ProgramLauncher::start(const QString& name) {
  const QString folder = programFolder();
  const QString path = folder + "/" + name;
  qDebug().noquote() << path;
  return QProcess::startDetached(path, QStringList(), folder);
}

} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik
