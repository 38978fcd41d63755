/*
 * Helpers for start-up tests: plain file reading and writing, and a timer-driven watcher that can
 * answer a modal box while the code that opened it is still blocked in the box's own event loop.
 */
#include "StartupBoxFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vanteltest {

void writeStartupFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) {
    file.write(bytes);
  }
}

QByteArray readStartupFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

StartupBoxWatcher::StartupBoxWatcher(std::function<void()> onBox) : _onBox(std::move(onBox)) {
  connect(&_timer, &QTimer::timeout, this, &StartupBoxWatcher::look);
  _timer.start(10);
}

void StartupBoxWatcher::look() {
  auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || !box->isVisible()) {
    return;
  }
  // Recorded before the callback runs, so onBox already finds this box as the last entry of boxes.
  boxes.push_back(ShownBox{box->windowTitle(), box->text(), box->icon(), box->parentWidget() != nullptr});
  if (_onBox) {
    _onBox();
  }
  if (QAbstractButton* const button = box->escapeButton()) {
    button->click();
  } else {
    box->reject();
  }
}

} // namespace vanteltest
