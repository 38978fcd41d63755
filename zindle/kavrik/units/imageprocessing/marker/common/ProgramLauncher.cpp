/*
 * Builds a helper program's path and starts it detached. start() asks programFolder() for the
 * directory, which prefers the shared override written by setProgramFolder; a mutex guards that
 * text.
 */
#include "ProgramLauncher.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QProcessEnvironment>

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
    // The lock is held just for copying the override and is released before Qt is asked for the
    // folder.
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

const char* const ProgramLauncher::LanguageVariable = "VANTEL_LANGUAGE";

bool ProgramLauncher::start(const QString& name, const QString& language) {
  const QString folder = programFolder();
  const QString path = folder + "/" + name;
  qDebug().noquote() << path;
  QProcess process;
  process.setProgram(path);
  process.setWorkingDirectory(folder);
  if (!language.isEmpty()) {
    // A process environment that is set replaces the inherited one, so the variable is added to a
    // full copy; otherwise PATH and the rest would be missing.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(LanguageVariable), language);
    process.setProcessEnvironment(environment);
  }
  return process.startDetached();
}

} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik
