// The robot shell session: the output parser's signals, the login timer, the package command
// lines with their checks, and the debug log.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tyk/qt/tests/WaitFor.h"
#include "vantel/Telnet.h"
#include "TelnetRecorder.h"

namespace {

using telnettest::Recorder;
using vantel::Telnet;

// One received text and the signals it must cause. The text is written with \n and is also tried
// with \r\n.
struct OutputCase {
  const char* name;
  QString text;
  QStringList signalsExpected; ///< `message` is added as "message" when expected
  // Whether the whole text is also passed on as one message, after the signals of its lines.
  bool message;
  bool passwordPrompt = false;
  bool loggedIn = false;
};

class TelnetOutputTest : public ::testing::TestWithParam<std::tuple<OutputCase, const char*>> {};

// The joined lists are compared, so a missing, an additional or a misplaced signal fails the test,
// and the failure prints both sequences in full.
TEST_P(TelnetOutputTest, GivesExactlyTheSignalsOfItsLines) {
  const OutputCase& c = std::get<0>(GetParam());
  const QString lineEnd = QString::fromLatin1(std::get<1>(GetParam()));
  Telnet telnet(nullptr, c.passwordPrompt);
  // Logs in before the recorder is connected, so that loggedIn does not appear among the events.
  if (c.loggedIn) {
    telnet.on_telnet_loggedIn();
  }
  Recorder recorder(&telnet);
  QString text = c.text;
  text.replace(QLatin1Char('\n'), lineEnd);
  telnet.on_telnet_message(text);
  QStringList expected = c.signalsExpected;
  if (c.message) {
    // The message must carry the text with its line ends as they were received, hence the replaced
    // text and not the one from the table.
    expected << QStringLiteral("message(%1)").arg(text);
  }
  EXPECT_EQ(recorder.events.join(QLatin1Char('|')).toStdString(),
            expected.join(QLatin1Char('|')).toStdString());
}

// A variable line reads "## name;;value ##". Text before it is allowed and the value may be empty;
// a third part, a name starting with a digit or a carriage return within the value makes it a
// plain line. Variable and package lines suppress the message for the whole text, even with an
// unknown line beside them, while version and stop lines do not. A password line suppresses it
// only with prompt handling on and after the login. Missing version parts count as 0, so "3.."
// gives 3.0.0, but 99999999999 exceeds a 32-bit int and gives no version signal.
const OutputCase OutputCases[] = {
    {"Variable",
     QStringLiteral("## speed;;0.5 ##\n"),
     {QStringLiteral("globalVariableReceived(speed,0.5)")},
     false},
    {"ThreeParts", QStringLiteral("## a;;b;;c ##\n"), {}, true},
    {"Version",
     QStringLiteral("RovaloView Interpreter Version 3.0.15\n"),
     {QStringLiteral("interpreterVersionReceived(3.0.15)")},
     true},
    {"PackageInfoAndAnotherLine",
     QStringLiteral("pkginfo finished\nsomething else\n"),
     {QStringLiteral("packageInfoFinished")},
     false},
    {"InstallRemoveDaemons",
     QStringLiteral("pkginstall finished\npkgremove finished\nrovalo-daemons started\n"),
     {QStringLiteral("packageInstallFinished"), QStringLiteral("packageRemoveFinished"),
      QStringLiteral("openrovalo1Started")},
     false},
    {"Stopped", QStringLiteral("Send SIG2 to lcdd.\n"), {QStringLiteral("interpreterStopped")}, true},
    {"PlainLine", QStringLiteral("Loading types\n"), {}, true},
    {"PasswordWithoutPromptHandling", QStringLiteral("Password:\n"), {}, true, false, true},
    {"PasswordAfterLogin", QStringLiteral("Password:\n"), {}, false, true, true},
    {"PasswordBeforeLogin", QStringLiteral("Password:\n"), {}, true, true, false},
    {"PasswordOnlyOnce", QStringLiteral("Password:\nPassword:\n"), {}, false, true, true},
    {"TwoVariablesOneMessage",
     QStringLiteral("## a;;1 ##\n## b_2;; ##\n"),
     {QStringLiteral("globalVariableReceived(a,1)"), QStringLiteral("globalVariableReceived(b_2,)")},
     false},
    {"PrefixedVariable",
     QStringLiteral("12:00 ## x;;7 ##\n"),
     {QStringLiteral("globalVariableReceived(x,7)")},
     false},
    {"BadName", QStringLiteral("## 9x;;1 ##\n"), {}, true},
    {"CarriageReturnInsideValue", QStringLiteral("## x;;1\r2 ##\n"), {}, true},
    {"NulInValue",
     QStringLiteral("## x;;a") + QChar(0) + QStringLiteral("b ##\n"),
     {QStringLiteral("globalVariableReceived(x,a") + QChar(0) + QStringLiteral("b)")},
     false},
    {"VersionMissingParts",
     QStringLiteral("RovaloView Interpreter Version 3..\n"),
     {QStringLiteral("interpreterVersionReceived(3.0.0)")},
     true},
    {"VersionLetters", QStringLiteral("RovaloView Interpreter Version x.y.z\n"), {}, true},
    {"VersionOverflow", QStringLiteral("RovaloView Interpreter Version 99999999999.0.0\n"), {}, true},
    {"VersionNotAtLineStart", QStringLiteral("> RovaloView Interpreter Version 3.0.15\n"), {}, true},
    {"VersionAndStop",
     QStringLiteral("RovaloView Interpreter Version 4.4.2\nSend SIG2 to lcdd.\n"),
     {QStringLiteral("interpreterVersionReceived(4.4.2)"), QStringLiteral("interpreterStopped")},
     true},
};

// Combine() runs every case with both line ends.
INSTANTIATE_TEST_SUITE_P(Texts, TelnetOutputTest,
                         ::testing::Combine(::testing::ValuesIn(OutputCases),
                                            ::testing::Values("\n", "\r\n")),
                         [](const ::testing::TestParamInfo<std::tuple<OutputCase, const char*>>& info) {
                           // The line end is part of the name, since test names must be unique:
                           // the case Variable becomes Variable_LF and Variable_CRLF.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::string(std::get<1>(info.param)) == "\n" ? "_LF" : "_CRLF");
                         });

// The value has 1 << 20 = 1048576 characters and must arrive whole.
TEST(TelnetTest, AMegabyteLineGivesItsVariable) {
  Telnet telnet(nullptr, false);
  Recorder recorder(&telnet);
  const QString value(1 << 20, QLatin1Char('v'));
  telnet.on_telnet_message(QStringLiteral("## big;;") + value + QStringLiteral(" ##\r\n"));
  ASSERT_EQ(recorder.variables.size(), 1);
  EXPECT_EQ(recorder.variables.first().first, QStringLiteral("big"));
  EXPECT_EQ(recorder.variables.first().second, value);
  recorder.events.clear();
  // A text of nothing but marks starts like a variable at every position and never becomes one; it
  // has to come through as a single message.
  telnet.on_telnet_message(QString(1 << 20, QLatin1Char('#')));
  EXPECT_EQ(recorder.events.size(), 1) << "only the message";
}

TEST(TelnetTest, TheLoginTimerEndsInLoginFailed) {
  {
    // A session of its own for the default, before the key is set: 120000 ms, two minutes.
    Telnet telnet(nullptr, false);
    EXPECT_EQ(telnet.loginTimeout(), 120000);
  }
  // The key is removed right after the construction, so the 30 ms take effect only because the
  // session reads the setting when it is constructed and not when it connects.
  QSettings().setValue(QLatin1String(Telnet::LoginTimeoutKey), 30);
  Telnet telnet(nullptr, false);
  QSettings().remove(QLatin1String(Telnet::LoginTimeoutKey));
  Recorder recorder(&telnet);
  EXPECT_FALSE(telnet.isLoginTimerActive());
  telnet.connectToHost(QStringLiteral("127.0.0.1"));
  EXPECT_TRUE(telnet.isLoginTimerActive());
  // No login ever arrives here, so the timer has to run out; its error must be the only event.
  ASSERT_WAIT_TRUE(!recorder.events.isEmpty());
  EXPECT_EQ(recorder.events, QStringList{QStringLiteral("errorMessage(Error: Login failed)")});

  recorder.events.clear();
  telnet.connectToHost(QStringLiteral("127.0.0.1"));
  telnet.on_telnet_loggedIn();
  EXPECT_FALSE(telnet.isLoginTimerActive()) << "a login stops the timer";
  // Called directly, the failed login gives the same text as the timer that ran out.
  telnet.on_telnet_loginFailed();
  telnet.on_telnet_loggedOut();
  EXPECT_EQ(recorder.events,
            (QStringList{QStringLiteral("loggedIn"), QStringLiteral("errorMessage(Error: Login failed)"),
                         QStringLiteral("loggedOut")}));
}

// A password line is held back after a login, as the case PasswordAfterLogin shows. After logging
// out, the session must treat it as before the login and pass it on as a message.
TEST(TelnetTest, LoggingOutForgetsAPendingPrompt) {
  Telnet telnet(nullptr, true);
  Recorder recorder(&telnet);
  telnet.on_telnet_loggedIn();
  telnet.on_telnet_loggedOut();
  recorder.events.clear();
  telnet.on_telnet_message(QStringLiteral("Password:"));
  EXPECT_EQ(recorder.events, QStringList{QStringLiteral("message(Password:)")});
}

// A command line to compose from package names. compose points to the member function under test,
// so one test body serves the info, install and remove commands.
struct CommandCase {
  const char* name;
  QString (Telnet::*compose)(const QStringList&);
  QStringList packages;
  QString expected; ///< empty: refused
};

class TelnetCommandTest : public ::testing::TestWithParam<CommandCase> {};

// A refusal shows in two ways, an empty result and exactly one error message; a composed command
// emits nothing.
TEST_P(TelnetCommandTest, ComposesTheQuotedCommandOrRefuses) {
  const CommandCase& c = GetParam();
  Telnet telnet(nullptr, false);
  Recorder recorder(&telnet);
  EXPECT_EQ((telnet.*c.compose)(c.packages), c.expected);
  if (c.expected.isEmpty()) {
    ASSERT_EQ(recorder.events.size(), 1);
    EXPECT_TRUE(
        recorder.events.first().startsWith(QStringLiteral("errorMessage(Error: Invalid package name: ")))
        << recorder.events.first().toStdString();
  } else {
    EXPECT_TRUE(recorder.events.isEmpty());
  }
}

// Installing and removing leave out the firmware packages: of rovalo-firmware-2, extra and
// rovaloarm-firmware only 'extra' remains. Asking for versions keeps them, and without names gives
// the bare script. One bad name refuses the whole command, even beside a good one as in "ok" and
// "x;reboot". Blanks, quotes, capitals, a leading dash, an empty name, $(...) and line breaks are
// all refused rather than quoted.
INSTANTIATE_TEST_SUITE_P(
    Packages, TelnetCommandTest,
    ::testing::Values(
        CommandCase{"Info",
                    &Telnet::getVersion,
                    {QStringLiteral("vantel4"), QStringLiteral("rovalo-firmware")},
                    QStringLiteral("/home/rovalo/.packages/pkginfo.sh 'vantel4' 'rovalo-firmware'")},
        CommandCase{
            "InfoNoNames", &Telnet::getVersion, {}, QStringLiteral("/home/rovalo/.packages/pkginfo.sh")},
        CommandCase{"InstallSkipsFirmware",
                    &Telnet::installPackages,
                    {QStringLiteral("rovalo-firmware-2"), QStringLiteral("extra"),
                     QStringLiteral("rovaloarm-firmware")},
                    QStringLiteral("/home/rovalo/.packages/pkginstall.sh 'extra'")},
        CommandCase{"RemoveSkipsFirmware",
                    &Telnet::removePackages,
                    {QStringLiteral("a.b+c-1"), QStringLiteral("rovalo-firmware")},
                    QStringLiteral("/home/rovalo/.packages/pkgremove.sh 'a.b+c-1'")},
        CommandCase{"SpaceRefused", &Telnet::installPackages, {QStringLiteral("a b")}, QString()},
        CommandCase{"SemicolonRefused",
                    &Telnet::installPackages,
                    {QStringLiteral("ok"), QStringLiteral("x;reboot")},
                    QString()},
        CommandCase{"QuoteRefused", &Telnet::removePackages, {QStringLiteral("x'y")}, QString()},
        CommandCase{"CapitalRefused", &Telnet::getVersion, {QStringLiteral("Vantel")}, QString()},
        CommandCase{"LeadingDashRefused", &Telnet::getVersion, {QStringLiteral("-rf")}, QString()},
        CommandCase{"EmptyRefused", &Telnet::getVersion, {QString()}, QString()},
        CommandCase{"SubstitutionRefused", &Telnet::getVersion, {QStringLiteral("$(id)")}, QString()},
        CommandCase{"NewlineRefused", &Telnet::getVersion, {QStringLiteral("a\nb")}, QString()}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST(TelnetTest, StartsTheDaemonsScript) {
  Telnet telnet(nullptr, false);
  EXPECT_EQ(telnet.startOpenrovalo1(), QStringLiteral("/home/rovalo/.packages/start-rovalo-daemons.sh"));
}

// Lets Python's shlex, which splits by the rules of a POSIX shell, take the quoted words apart
// again. The five words must come back as five, among them one with a line break and an empty one,
// which would vanish without quotes.
TEST(TelnetTest, ShellQuotingGivesBackOneWord) {
  const QStringList words = {QStringLiteral("/home/rovalo/a b.vtp2"), QStringLiteral("it's"),
                             QStringLiteral("$(id) `id` \"x\""), QStringLiteral("a\nb"), QString()};
  QStringList quoted;
  for (const QString& word : words) {
    quoted << Telnet::shellQuoted(word);
  }
  QProcess python;
  python.start(QStringLiteral("python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import shlex,sys,json; print(json.dumps(shlex.split(sys.stdin.read())))")});
  ASSERT_TRUE(python.waitForStarted(5000));
  python.write(quoted.join(QLatin1Char(' ')).toUtf8());
  // The script reads its input to the end, so it would wait for ever with the channel open.
  python.closeWriteChannel();
  ASSERT_TRUE(python.waitForFinished(5000));
  const QString out = QString::fromUtf8(python.readAllStandardOutput()).trimmed();
  QStringList expected;
  for (QString word : words) {
    // Builds the JSON form of each word by hand. Backslashes are doubled first; done later, this
    // would also double those added for the quotes and the line break.
    word.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    word.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    expected << QLatin1Char('"') + word + QLatin1Char('"');
  }
  // json.dumps() separates the items of a list with a comma and a blank, which the joining
  // repeats.
  EXPECT_EQ(out.toStdString(),
            (QLatin1Char('[') + expected.join(QStringLiteral(", ")) + QLatin1Char(']')).toStdString());
}

// A home folder of the test's own for the debug log; the real one is given back at the end.
class TelnetDebugLogTest : public ::testing::Test {
protected:
  // HOME has to be changed before a session is constructed, because the place of the transcript is
  // settled by then.
  void SetUp() override {
    ASSERT_TRUE(_home.isValid());
    _oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(_home.path()));
  }
  // The switch for the transcript lies in the application settings, not below HOME, so it has to
  // be removed separately or later sessions would write one too.
  void TearDown() override {
    qputenv("HOME", _oldHome);
    QSettings().remove(QLatin1String(Telnet::DebugLogKey));
  }
  // The folder in which the session is expected to keep its transcript, below the replaced HOME.
  QString profile() const { return _home.path() + QStringLiteral("/Norvik/RovaloView4"); }
  QTemporaryDir _home;
  QByteArray _oldHome;
};

TEST_F(TelnetDebugLogTest, NoTranscriptUnlessSwitchedOn) {
  Telnet telnet(nullptr, false);
  telnet.on_telnet_message(QStringLiteral("hello\n"));
  EXPECT_TRUE(telnet.debugFileName().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(profile() + QStringLiteral("/telnet_debug.txt")));
}

TEST_F(TelnetDebugLogTest, TheTranscriptIsPrivateAndHoldsReceivedTextOnly) {
  QSettings().setValue(QLatin1String(Telnet::DebugLogKey), true);
  const QString path = profile() + QStringLiteral("/telnet_debug.txt");
  ASSERT_TRUE(QDir().mkpath(profile()));
  {
    // An older transcript that others may read: its text must be gone afterwards and its
    // permissions narrowed, which creating a file with the right mode would not do for one that
    // exists already.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old text");
    old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
  }
  {
    // The block ends the session, so that the transcript is closed and written out before it is
    // read below.
    Telnet telnet(nullptr, false);
    EXPECT_EQ(telnet.debugFileName(), path);
    // Sent text must not reach the transcript, as it may hold something secret.
    telnet.sendData(QStringLiteral("secret command"));
    telnet.on_telnet_message(QStringLiteral("line one\r\n"));
    telnet.on_telnet_message(QStringLiteral("## v;;1 ##"));
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The received texts follow each other unchanged: the \r\n is kept and nothing is added between
  // them.
  EXPECT_EQ(file.readAll().toStdString(), "line one\r\n## v;;1 ##");
  struct stat status {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
  // The mask leaves the permission bits of the mode: 0600 is reading and writing for the owner and
  // nothing for anyone else.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(TelnetDebugLogTest, AnUnusableProfileFolderLeavesTheSessionWorking) {
  QSettings().setValue(QLatin1String(Telnet::DebugLogKey), true);
  // A file where the folder should be: root ignores permission bits, not this.
  ASSERT_TRUE(QDir().mkpath(_home.path() + QStringLiteral("/Norvik")));
  QFile blocker(profile());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  Telnet telnet(nullptr, false);
  Recorder recorder(&telnet);
  // An empty name means that no transcript is kept. The variable line below must give its signal
  // all the same.
  EXPECT_TRUE(telnet.debugFileName().isEmpty());
  telnet.on_telnet_message(QStringLiteral("## speed;;2 ##\n"));
  EXPECT_EQ(recorder.events, QStringList{QStringLiteral("globalVariableReceived(speed,2)")});
}

TEST_F(TelnetDebugLogTest, ALinkInPlaceOfTheTranscriptIsNotFollowed) {
  QSettings().setValue(QLatin1String(Telnet::DebugLogKey), true);
  ASSERT_TRUE(QDir().mkpath(profile()));
  // The target does not exist, so the link points nowhere. Opening the transcript through the link
  // would create this file, and its absence at the end proves that the link was not followed.
  const QString target = _home.path() + QStringLiteral("/elsewhere.txt");
  ASSERT_TRUE(QFile::link(target, profile() + QStringLiteral("/telnet_debug.txt")));
  Telnet telnet(nullptr, false);
  telnet.on_telnet_message(QStringLiteral("text"));
  // The session does without a transcript rather than replacing the link.
  EXPECT_TRUE(telnet.debugFileName().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(target));
}

} // namespace
