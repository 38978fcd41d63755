#ifndef CANVO_TESTS_XVFB_XDOTOOL_H
#define CANVO_TESTS_XVFB_XDOTOOL_H

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace xvfbtest {

/// Runs xdotool with the arguments on the test's X server: real pointer moves, clicks and keys.
inline void xdotool(const QStringList& arguments) {
  QProcess process;
  process.start("xdotool", arguments);
  const bool finished = process.waitForFinished(5000);
  if (!finished) {
    process.kill();
    process.waitForFinished(1000);
  }
  ASSERT_TRUE(finished) << "xdotool " << arguments.join(' ').toStdString();
  ASSERT_EQ(0, process.exitCode()) << process.readAllStandardError().toStdString();
}

} // namespace xvfbtest

#endif
