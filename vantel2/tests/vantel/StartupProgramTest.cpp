// The built program started as a child process in an installation of its own.
#include <ostream>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include "StartupBoxFixture.h"
#include "StartupProgramFixture.h"

namespace {

using vanteltest::StartupProgramFixture;

struct BoxRun {
  const char* name;
  QStringList arguments;
  const char* boxTitle;
  int status;
  bool brokenCatalogue;
};

// A failure names the case, not the bytes of the row.
void PrintTo(const BoxRun& run, std::ostream* out) { *out << run.name; }

class StartupProgramBoxTest : public StartupProgramFixture, public ::testing::WithParamInterface<BoxRun> {};

TEST_P(StartupProgramBoxTest, EndsWithItsStatusAfterTheBox) {
  if (!hasDisplay()) {
    GTEST_SKIP() << "no Xvfb or xdotool";
  }
  if (GetParam().brokenCatalogue) {
    // A type catalogue that does not parse: the editor library's loading throws.
    QFile::remove(path("config"));
    vanteltest::writeStartupFile(path("config/types.xml"), "<types><unclosed");
  }
  const std::unique_ptr<QProcess> program = start(GetParam().arguments);
  EXPECT_TRUE(answerWindow(GetParam().boxTitle));
  EXPECT_EQ(GetParam().status, exitStatus(*program)) << program->readAll().toStdString();
  // The command line is read before anything of the start-up: no profile.
  EXPECT_EQ(GetParam().brokenCatalogue, QFileInfo::exists(path("home/Norvik/RovaloView4")));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, StartupProgramBoxTest,
    ::testing::Values(
        BoxRun{"AutostartAlone", {"/autostart"}, "Rovalo View 4 command line arguments", 1, false},
        BoxRun{"MissingProject", {"x.vtp2", "/autostart"}, "Rovalo View 4 startup error", 1, false},
        BoxRun{"BrokenCatalogue", {}, "Error", 255, true}),
    [](const ::testing::TestParamInfo<BoxRun>& info) { return std::string(info.param.name); });

TEST_F(StartupProgramFixture, TheProfileIsCopiedFromTheTemplateAndAChangedFileKept) {
  if (!hasDisplay()) {
    GTEST_SKIP() << "no Xvfb or xdotool";
  }
  vanteltest::writeStartupFile(path("user/units/mine/unit.txt"), "template unit");
  vanteltest::writeStartupFile(path("user/first.txt"), "first");
  const QString profile = path("home/Norvik/RovaloView4");
  {
    const std::unique_ptr<QProcess> program = start({});
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(profile + "/first.txt"); }, 20000));
    stop(*program);
  }
  EXPECT_EQ("template unit", vanteltest::readStartupFile(profile + "/units/mine/unit.txt").toStdString());
  // The identity selects the settings store; the keys of the missing settings file are the defaults.
  const QSettings settings(path("config-home/TYK GmbH/Rovalo View 4.conf"), QSettings::IniFormat);
  EXPECT_EQ(path("bin") + "/../user", settings.value("userdir").toString());

  vanteltest::writeStartupFile(profile + "/units/mine/unit.txt", "changed by the user");
  // Files of a folder come after its sub-folders: once this one is there, the units are done.
  vanteltest::writeStartupFile(path("user/second.txt"), "second");
  {
    const std::unique_ptr<QProcess> program = start({});
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(profile + "/second.txt"); }, 20000));
    stop(*program);
  }
  EXPECT_EQ("changed by the user",
            vanteltest::readStartupFile(profile + "/units/mine/unit.txt").toStdString());
}

// The program moves to its installation's bin/ before it reads the command line; a relative
// project path still names a file below the folder it was started from (the fixture starts it in
// home/).
TEST_F(StartupProgramFixture, ARelativeProjectNamesAFileBelowTheFolderItWasStartedFrom) {
  if (!hasDisplay()) {
    GTEST_SKIP() << "no Xvfb or xdotool";
  }
  ASSERT_TRUE(QDir().mkpath(path("home/projects")));
  ASSERT_TRUE(QFile::copy(VANTEL_EXAMPLES_DIR "/count_to_100.vtp2", path("home/projects/counting.vtp2")));
  for (const QString& relative :
       {QString("projects/counting.vtp2"), QString("./projects/../projects/counting.vtp2")}) {
    const std::unique_ptr<QProcess> program = start({relative});
    EXPECT_FALSE(findWindow("^counting\\.vtp2 - ").isEmpty())
        << relative.toStdString() << ": " << program->readAll().toStdString();
    stop(*program);
  }
}

} // namespace
