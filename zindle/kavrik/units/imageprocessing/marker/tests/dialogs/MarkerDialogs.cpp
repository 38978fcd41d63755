/*
 * Operates widgets as a user would, waits for events and stands in for the helper programs that
 * the marker dialogs start. StubProgramFolder points ProgramLauncher at a temporary folder for its
 * lifetime; a stub started there leaves a record file, which waitForRun() polls for through
 * waitFor(). Waiting keeps the event loop running, so timers and posted events go on being
 * handled. MessageBoxCatcher relies on the same: its timer fires inside the loop of the modal box
 * it has to close.
 */
#include "MarkerDialogs.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "DialogHarness.h"
#include "ProgramLauncher.h"

namespace markerdialogs {

using kavrik::units::imageprocessing::marker::ProgramLauncher;

std::set<std::string> keys(const plugin::gui::Delegate::DepthMap& depths) {
  std::set<std::string> names;
  for (const auto& depth : depths) {
    EXPECT_EQ(depth.second, 1u) << depth.first;
    names.insert(depth.first);
  }
  return names;
}

void show(QWidget& widget, const char* name) {
  if (widget.size().width() < 200) {
    widget.resize(520, 440);
  }
  widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget, 5000));
  EXPECT_TRUE(blocktest::DialogHarness::screenshot(widget, BLOCK_DIALOG_ARTEFACTS, name));
}

void typeInto(QAbstractSpinBox* box, const QString& text) {
  box->setFocus();
  // With everything selected, the first key replaces the old number instead of adding to it.
  box->selectAll();
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Return);
}

bool waitFor(const std::function<bool()>& condition, int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > milliseconds) {
      // Asked once more, because the condition may have come true during the last wait.
      return condition();
    }
    QTest::qWait(10);
  }
  return true;
}

tyk::core::image::Image picture(unsigned width, unsigned height) {
  tyk::core::image::Image image(tyk::core::image::ImageInfo(width, height, tyk::core::image::BGR));
  for (unsigned row = 0; row < height; ++row) {
    for (unsigned byte = 0; byte < width * 3; ++byte) {
      // Rows are addressed through step(), which may be larger than width * 3. The sum wraps at
      // 256: row 47, byte 191 gives 188 + 191 = 379, stored as 123.
      image.data()[row * image.step() + byte] = static_cast<unsigned char>(row * 4 + byte);
    }
  }
  return image;
}

StubProgramFolder::StubProgramFolder() { ProgramLauncher::setProgramFolder(_dir.path()); }

// Runs before _dir is destroyed, so the launcher has let go of the folder by the time it is
// deleted.
StubProgramFolder::~StubProgramFolder() { ProgramLauncher::setProgramFolder(QString()); }

void StubProgramFolder::addStub(const QString& name) {
  QFile stub(_dir.filePath(name));
  ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
  const QString record = _dir.filePath(name + ".started");
  // Written aside and moved, so that a reader never sees half a record.
  stub.write(
      QString("#!/bin/sh\n{ pwd; echo \"$#\"; echo \"${VANTEL_LANGUAGE-none}\"; } > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(record).toUtf8());
  stub.close();
  // A newly created file has no execute permission, and without it the stub could not be started.
  stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList StubProgramFolder::waitForRun(const QString& name, int milliseconds) const {
  QFile record(_dir.filePath(name + ".started"));
  if (!waitFor([&] { return record.exists(); }, milliseconds) || !record.open(QIODevice::ReadOnly)) {
    return QStringList();
  }
  // The last echo ends with a newline; skipping empty parts drops the empty piece after it.
  return QString::fromUtf8(record.readAll()).split('\n', Qt::SkipEmptyParts);
}

MessageBoxCatcher::MessageBoxCatcher() : _timer(new QTimer) {
  QObject::connect(_timer, &QTimer::timeout, [this] {
    // Gives null when no modal window is open or it is another kind of dialog; the timer then
    // simply tries again.
    QMessageBox* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      return;
    }
    _seen = true;
    _title = box->windowTitle();
    _text = box->text();
    box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
  });
  _timer->start(20);
}

// Deleting the timer also ends its connection, whose lambda uses this object.
MessageBoxCatcher::~MessageBoxCatcher() { delete _timer; }

} // namespace markerdialogs
