#ifndef VANTEL2_TESTS_STARTUPPROGRAMFIXTURE_H
#define VANTEL2_TESTS_STARTUPPROGRAMFIXTURE_H

#include <memory>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vanteltest {

/// The built editor program in an installation of its own: bin/ (a copy of the program beside
/// links to the build tree's libraries), the build tree's config/, schema/, units/, devices/ and
/// translations/ linked beside it, a user/ template, and a fresh HOME and XDG configuration folder
/// for its runs. Boxes are answered on an X server of the fixture's own (Xvfb), started once for
/// the suite; without Xvfb and xdotool the tests that need them are skipped.
class StartupProgramFixture : public ::testing::Test {
protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  /// A path below the installation.
  QString path(const QString& relative) const { return _folder.filePath(relative); }

  /// Starts the program with the arguments on the fixture's X server.
  std::unique_ptr<QProcess> start(const QStringList& arguments) const;
  /// Waits up to 20 s for a window whose title matches the pattern (xdotool's search); its id, or
  /// empty when none came.
  static QString findWindow(const QString& title);
  /// Waits up to 20 s for a window of that title, presses Return in it and answers whether it was
  /// found.
  static bool answerWindow(const QString& title);
  /// Waits up to 20 s for the process to end; its exit status, or -1000 when it did not end (it is
  /// killed).
  static int exitStatus(QProcess& process);
  /// Ends a process that is still running.
  static void stop(QProcess& process);

  static bool hasDisplay();

private:
  QTemporaryDir _folder;
};

} // namespace vanteltest

#endif
