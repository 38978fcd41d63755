// The interpreter's header comes first: it sets feature macros the system headers must see.
#include <Python.h>

#include "tyk/core/PythonSetup.h"

#include <memory>

#include <QProcess>
#include <QSettings>
#include <QStringList>
#include <QtDebug>

namespace tyk {
namespace core {

namespace {

const char* const probe = "import sys; print('\\n'.join(sys.path));";

// The probe started by pythonSetupStart and not yet read.
std::unique_ptr<QProcess> runningProbe;

/// The interpreter's module search path as one text, its non-empty lines joined by ":"; whatever
/// was read when the probe cannot start or does not end in time.
QString readModulePath(QProcess& python) {
  python.waitForFinished(30000);
  const QByteArray output = python.readAllStandardOutput();
  if (python.state() != QProcess::NotRunning) {
    python.kill();
    python.waitForFinished(1000);
  }
  qDebug().noquote() << "Output from" << probe;
  qDebug().noquote() << output;
  QStringList lines;
  for (const QString& line : QString::fromUtf8(output).split('\n')) {
    const QString trimmed = line.trimmed();
    if (!trimmed.isEmpty()) {
      qDebug().noquote() << trimmed;
      lines << trimmed;
    }
  }
  return lines.join(':');
}

} // namespace

void pythonSetup(const QString& pythonFolder) {
  pythonSetupStart(pythonFolder);
  pythonSetupFinish();
}

void pythonSetupStart(const QString& pythonFolder) {
  QString folder = pythonFolder;
  if (folder.startsWith('"')) {
    folder.remove(0, 1);
  }
  if (folder.endsWith('"')) {
    folder.chop(1);
  }
  pythonSetupFinish();
  runningProbe.reset(new QProcess);
  runningProbe->start("/usr/bin/python3", QStringList() << "-c" << probe, QIODevice::ReadWrite);
  if (Py_IsInitialized()) {
    return;
  }
  Py_Initialize();
  PyThreadState* mainThreadState = PyThreadState_Get();
  qDebug().noquote() << "mainThreadState" << static_cast<void*>(mainThreadState);
  PyEval_SaveThread();
}

void pythonSetupFinish() {
  if (!runningProbe) {
    return;
  }
  const std::unique_ptr<QProcess> python = std::move(runningProbe);
  QSettings settings;
  settings.setValue("python-path", readModulePath(*python));
  settings.setValue("python-delimiter", ":");
}

void pythonDone() {
  pythonSetupFinish();
  if (!Py_IsInitialized()) {
    return;
  }
  PyEval_RestoreThread(PyGILState_GetThisThreadState());
  Py_Finalize();
}

} // namespace core
} // namespace tyk
