// The upload and execute view: tool bar, device check, project image, progress and cancel, address
// changes, and the shell path reached through its entry slots.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QTableWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "../MainWindowFixture.h"
#include "ViewFixture.h"
#include "canvo/HelpSystem.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceInstance.h"
#include "tyk/qt/tests/WaitFor.h"
#include "tyk/rovalo/api2/ScriptedRobot.h"
#include "vantel/Actions.h"
#include "vantel/CommandLine.h"
#include "vantel/LogList.h"
#include "vantel/Telnet.h"
#include "vantel/uploader/Debug.h"
#include "vantel/uploader/Options.h"

namespace uploadertest {
namespace {

using mainwindowtest::ModalAnswerer;
using vantel::uploader::View;

// Registry ids, handed to addDevice() as they are; an id the registry does not know fails the test
// there.
const char* const Robot = "TYK GmbH Rovalo";
const char* const Camera = "TYK GmbH Local Camera";
const char* const Joystick = "TYK GmbH Joystick";
const char* const Generic = "Generic";

// Runs a program to its end and returns its standard output. If it cannot be started, the text
// "<not started>" comes back and exitCode is left as it was, so callers preset it to -1 to tell
// that from a real exit.
QString run(const QString& program, const QStringList& arguments, const QByteArray& input = QByteArray(),
            int* exitCode = nullptr) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForStarted(5000)) {
    return QStringLiteral("<not started>");
  }
  process.write(input);
  // Closing the channel gives the program its end of input; without it, one that reads standard
  // input to the end would wait until the timeout.
  process.closeWriteChannel();
  process.waitForFinished(30000);
  if (exitCode) {
    *exitCode = process.exitCode();
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

using ViewTest = ViewFixture;

TEST_F(ViewTest, ToolBarHoldsRefreshUploadAndHelp) {
  QToolBar* const tools = view->toolBar();
  EXPECT_EQ(tools->windowTitle(), QStringLiteral("Tools"));
  const QList<QAction*> actions = tools->actions();
  // Fatal, because the lines below index the list.
  ASSERT_EQ(actions.size(), 3);
  EXPECT_EQ(actions[0], view->refreshAction());
  EXPECT_EQ(actions[1], view->uploadAction());
  EXPECT_EQ(actions[2], view->helpAction());
  EXPECT_EQ(actions[0]->toolTip(), QStringLiteral("Refresh FTP view"));
  EXPECT_EQ(actions[1]->toolTip(), QStringLiteral("Upload current project"));
  EXPECT_EQ(actions[2]->toolTip(), QStringLiteral("Help"));
  for (QAction* action : actions) {
    EXPECT_FALSE(action->icon().isNull());
  }
  const QStringList headers = {view->debug()->variableTable()->horizontalHeaderItem(0)->text(),
                               view->debug()->variableTable()->horizontalHeaderItem(1)->text()};
  EXPECT_EQ(headers, (QStringList{QStringLiteral("Name"), QStringLiteral("Value")}));
}

struct DeviceCheckCase {
  const char* name;
  std::vector<const char*> devices;
  int refused; ///< index of the device named in the message, -1 when the check passes
};

// One fixture and project per case, with the device list as the parameter.
class ViewDeviceCheckTest : public ViewFixture, public ::testing::WithParamInterface<DeviceCheckCase> {};

TEST_P(ViewDeviceCheckTest, CountsTheLimitedTypes) {
  std::vector<canvo::project::DevicePtr> devices;
  for (const char* type : GetParam().devices) {
    // Kept in the order of adding, so that the refused index of the case finds the device whose
    // name the message must hold.
    devices.push_back(addDevice(type));
    ASSERT_TRUE(devices.back());
  }
  // The check is asked directly first and then through the upload action, so the text it returns
  // and the text the user sees are both held against the same expectation.
  const QString problem = View::checkDevices(*project);
  // Must exist before the trigger: the message box opens during that call, and boxes() is read
  // afterwards for its title and text.
  ModalAnswerer answerer(QMessageBox::Ok);
  view->uploadAction()->trigger();
  if (GetParam().refused < 0) {
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_TRUE(answerer.boxes().empty());
    EXPECT_FALSE(view->uploadData().isEmpty());
    return;
  }
  const QString expected = QStringLiteral("Please remove %1 from the current project.")
                               .arg(devices[size_t(GetParam().refused)]->name());
  EXPECT_EQ(problem, expected);
  ASSERT_EQ(answerer.boxes().size(), 1u);
  EXPECT_EQ(answerer.boxes()[0].title, QStringLiteral("Improper device configuration"));
  EXPECT_EQ(answerer.boxes()[0].text, expected);
  EXPECT_TRUE(view->uploadData().isEmpty()) << "nothing is taken";
  // A refused upload must stop before any state changes: no progress widget, no data taken, and
  // the action still enabled for another try.
  EXPECT_EQ(view->progressWidget(), nullptr);
  EXPECT_TRUE(view->uploadAction()->isEnabled());
}

// The index names the first surplus device in project order. In SecondJoystick both the joystick
// at 1 and the robot at 3 are one too many, and 1 is expected. GenericNotCounted passes with two
// devices of the same type, since that type has no limit.
INSTANTIATE_TEST_SUITE_P(
    Projects, ViewDeviceCheckTest,
    ::testing::Values(DeviceCheckCase{"RobotCameraJoystick", {Robot, Camera, Joystick}, -1},
                      DeviceCheckCase{"GenericNotCounted", {Generic, Robot, Generic}, -1},
                      DeviceCheckCase{"SecondRobot", {Robot, Camera, Robot}, 2},
                      DeviceCheckCase{"SecondJoystick", {Joystick, Joystick, Robot, Robot}, 1},
                      DeviceCheckCase{"SecondCamera", {Camera, Robot, Camera}, 2}),
    [](const ::testing::TestParamInfo<DeviceCheckCase>& info) { return std::string(info.param.name); });

TEST_F(ViewTest, TheImageCarriesTheRobotSettingsAndTheProjectKeepsItsOwn) {
  const auto robot = addDevice(Robot);
  const auto camera = addDevice(Camera);
  const auto joystick = addDevice(Joystick);
  ASSERT_TRUE(robot && camera && joystick);
  // Each of the three values differs from what the image must hold, so a value copied over
  // unchanged is noticed in the checks on the image.
  setConfig(robot, "ipAddress", QStringLiteral("192.168.0.5:8080"));
  setConfig(joystick, "name", QStringLiteral("/dev/input/js3"));
  setConfig(camera, "selectedCamera", QStringLiteral("Camera A"));
  // Taken after the settings above, so the comparison after the upload sees only what the upload
  // itself did to the undo stack and the modified flag.
  project->undoStack()->setClean();
  const int undoCount = project->undoStack()->count();
  const bool modified = project->isModified();

  view->on_ipAddressChanged(QStringLiteral("10.1.2.3"));
  view->uploadAction()->trigger();

  EXPECT_EQ(config(robot, "ipAddress"), QStringLiteral("192.168.0.5:8080"));
  EXPECT_EQ(config(joystick, "name"), QStringLiteral("/dev/input/js3"));
  EXPECT_EQ(config(camera, "selectedCamera"), QStringLiteral("Camera A"));
  EXPECT_EQ(project->undoStack()->count(), undoCount);
  EXPECT_TRUE(project->undoStack()->isClean());
  EXPECT_EQ(project->isModified(), modified);

  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("image.xml"));
  {
    // The inner scope closes the file, which writes out buffered data before xmllint reads it.
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(view->uploadData());
  }
  // Reads the value attribute of the configvar element with the given varname. Matching by
  // local-name() makes the query independent of namespaces, and string() yields an empty text when
  // nothing matches.
  const auto value = [&file](const char* variable) {
    return run(QStringLiteral("xmllint"),
               {QStringLiteral("--xpath"),
                QStringLiteral("string(//*[local-name()='configvar'][@*[local-name()='varname']='%1']/"
                               "@*[local-name()='value'])")
                    .arg(QLatin1String(variable)),
                file})
        .trimmed();
  };
  const QString all = QString::fromUtf8(view->uploadData());
  // These searches over the raw text hold whatever the XML looks like; the checks by variable name
  // below are stricter but need elements of the shape the query expects.
  EXPECT_TRUE(all.contains(QStringLiteral("127.0.0.1")));
  EXPECT_TRUE(all.contains(QStringLiteral("/dev/input/js0")));
  EXPECT_TRUE(all.contains(QStringLiteral("/dev/video1")));
  EXPECT_FALSE(all.contains(QStringLiteral("192.168.0.5")));
  EXPECT_FALSE(all.contains(QStringLiteral("Camera A")));
  const QString ip = value("ipAddress");
  // An empty answer means the query found no such element, so only well-formedness is checked
  // then. The status starts at -1, which keeps an xmllint that never ran from counting as success.
  if (!ip.isEmpty()) {
    EXPECT_EQ(ip, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(value("name"), QStringLiteral("/dev/input/js0"));
    EXPECT_EQ(value("selectedCamera"), QStringLiteral("/dev/video1"));
  } else {
    int status = -1;
    run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file}, QByteArray(), &status);
    EXPECT_EQ(status, 0) << "the image is well-formed XML";
  }

  EXPECT_EQ(progressTitle(), QStringLiteral("Upload Unnamed.vtpx"));
  // The target joins the address from the view, the home folder and the project's file name, which
  // is Unnamed.vtpx for a project never saved.
  EXPECT_EQ(view->target().toString(), QStringLiteral("ftp://10.1.2.3/home/rovalo/Unnamed.vtpx"));
  EXPECT_TRUE(view->target().userInfo().isEmpty()) << "no credentials in the target";
  EXPECT_FALSE(view->uploadAction()->isEnabled());
  EXPECT_FALSE(view->refreshAction()->isEnabled());
  EXPECT_TRUE(logLines().first().startsWith(QStringLiteral("Info No transfer")));
}

TEST_F(ViewTest, ASavedProjectUploadsUnderItsNameAndCancelEndsTheAction) {
  // Only the file name matters here: the folder /tmp/somewhere must not show up in the title.
  project->setFileInfo(QFileInfo(QStringLiteral("/tmp/somewhere/demo.vtp2")));
  view->uploadAction()->trigger();
  EXPECT_EQ(progressTitle(), QStringLiteral("Upload demo.vtp2"));
  view->show();
  // The button is found through the progress widget, and the view no longer has that widget after
  // the click, so neither pointer is used from there on.
  QPushButton* const cancel = view->progressWidget()->findChild<QPushButton*>();
  ASSERT_TRUE(cancel);
  QTest::mouseClick(cancel, Qt::LeftButton);
  EXPECT_EQ(view->progressWidget(), nullptr);
  EXPECT_EQ(logLines().first(), QStringLiteral("Warning Current action terminated"));
  EXPECT_TRUE(view->uploadAction()->isEnabled());
  EXPECT_TRUE(view->refreshAction()->isEnabled());
}

TEST_F(ViewTest, AddressChangesSetTheFolderAndShowingRefreshes) {
  auto* const upload = vantel::Actions::singleton()->uploadProjectAction;
  // The action is shared by the whole program. Unchecking it here makes sure that the later check
  // proves it was the showing of the view that set it.
  upload->setChecked(false);
  view->on_ipAddressChanged(QStringLiteral("10.0.0.7"));
  EXPECT_EQ(view->address(), QStringLiteral("10.0.0.7"));
  // Setting an address gives the folder without a closing slash; the refresh on showing then turns
  // it into "/home/rovalo/", as checked below.
  EXPECT_EQ(view->robotFolder(), QStringLiteral("/home/rovalo"));
  // The whole list is compared, so this also proves that nothing else has been logged since the
  // view was made.
  EXPECT_EQ(logLines(), QStringList{QStringLiteral("Fine New IP address: 10.0.0.7")});
  EXPECT_EQ(view->progressWidget(), nullptr) << "a hidden view does not refresh";
  view->on_ipAddressChanged(QStringLiteral("10.0.0.7"));
  EXPECT_EQ(view->logList()->count(), 1) << "the same address logs nothing";

  view->show();
  EXPECT_TRUE(upload->isChecked());
  EXPECT_EQ(view->robotFolder(), QStringLiteral("/home/rovalo/"));
  EXPECT_EQ(progressTitle(), QStringLiteral("Refreshing"));
  EXPECT_EQ(view->target().toString(), QStringLiteral("ftp://10.0.0.7/home/rovalo/"));
  EXPECT_FALSE(view->uploadAction()->isEnabled());

  // Ends the refresh begun by showing the view. Otherwise the title "Refreshing" checked next
  // could still be the old one and would prove nothing about the new address.
  view->on_progressWidget_cancel();
  view->on_ipAddressChanged(QStringLiteral("10.0.0.8"));
  EXPECT_EQ(progressTitle(), QStringLiteral("Refreshing")) << "a visible view refreshes at once";
  view->on_invalidIPAddress(QStringLiteral("10. 0"));
  EXPECT_EQ(logLines().first(), QStringLiteral("Warning Invalid IP address: 10. 0"));
}

TEST_F(ViewTest, AFolderClickRefreshesThatFolderBelowTheHome) {
  // The folder is taken from the URL's path in decoded form, so my%20programs becomes "my
  // programs". The second click leads outside the home, and the view falls back to "/home/rovalo/"
  // instead of following it.
  view->on_ftpView_dirClicked(QUrl(QStringLiteral("ftp://h/home/rovalo/my%20programs")));
  EXPECT_EQ(view->robotFolder(), QStringLiteral("/home/rovalo/my programs"));
  EXPECT_EQ(progressTitle(), QStringLiteral("Refreshing"));
  view->on_ftpView_dirClicked(QUrl(QStringLiteral("ftp://h/etc")));
  EXPECT_EQ(view->robotFolder(), QStringLiteral("/home/rovalo/"));
}

TEST_F(ViewTest, TheDebugTableAddsNamesOnceAndUpdatesValues) {
  vantel::uploader::Debug* const debug = view->debug();
  debug->setValue(QStringLiteral("a"), QStringLiteral("1"));
  debug->setValue(QStringLiteral("b"), QStringLiteral("2"));
  // The third call finds the row of "a" and replaces 1 by 3. Rows keep the order in which names
  // first came, so "a" stays at row 0 and the count at 2.
  debug->setValue(QStringLiteral("a"), QStringLiteral("3"));
  QTableWidget* const table = debug->variableTable();
  ASSERT_EQ(table->rowCount(), 2);
  EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("a"));
  EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("3"));
  EXPECT_FALSE(table->item(0, 1)->flags() & Qt::ItemIsEditable);
  // Clearing must also forget which names have rows, or the next value for "a" would find no row
  // to go to.
  debug->init();
  EXPECT_EQ(table->rowCount(), 0);
  debug->setValue(QStringLiteral("a"), QStringLiteral("4"));
  EXPECT_EQ(table->rowCount(), 1);
}

// ---------------------------------------------------------------------------------------------
// Shell path

TEST_F(ViewTest, StartingAProgramDisconnectsTheRobotAtTheAddressOnly) {
  // Two scripted robots at different addresses, each connected through a device of the project,
  // show which connection the start of a program closes.
  const auto here = tyk::rovalo::api2::ScriptedRobot::create("upload-here");
  const auto there = tyk::rovalo::api2::ScriptedRobot::create("upload-there");
  here->registerAt("127.0.0.1:80");
  there->registerAt("127.0.0.2");
  const auto first = addDevice(Robot);
  const auto second = addDevice(Robot);
  setConfig(first, "ipAddress", QStringLiteral("127.0.0.1:80"));
  setConfig(second, "ipAddress", QStringLiteral("127.0.0.2"));
  first->deviceInstance()->connect();
  second->deviceInstance()->connect();
  ASSERT_WAIT_TRUE(here->isOpen() && there->isOpen());

  view->on_ipAddressChanged(QStringLiteral("127.0.0.1"));
  view->on_ftpView_programClicked(QUrl(QStringLiteral("ftp://127.0.0.1/home/rovalo/count%20to%20100.vtp2")));
  // The link closes some time after the click, hence the wait. The other robot is looked at only
  // after that, when a wrong disconnect would have had its chance too.
  ASSERT_WAIT_TRUE(!here->isOpen());
  EXPECT_TRUE(there->isOpen());
  EXPECT_EQ(progressTitle(), QStringLiteral("Execute count to 100.vtp2"));
  EXPECT_EQ(logLines().first(), QStringLiteral("Info Telnet session started"));
  ASSERT_TRUE(view->telnet());
  EXPECT_TRUE(view->telnet()->isLoginTimerActive());
  EXPECT_FALSE(view->uploadAction()->isEnabled());
  // SetUp() cleared the settings, so 500 is the interval used when none is stored. The decoded
  // path contains spaces and must stand in quotes to stay one argument.
  EXPECT_EQ(view->commandLine(),
            QStringLiteral("sudo /usr/bin/vantel_interpreter --global-variable-output-interval "
                           "500 -f '/home/rovalo/count to 100.vtp2'"));

  // The second robot is still connected, so its link is closed and seen closed before the address
  // is given up.
  second->deviceInstance()->disconnect();
  ASSERT_WAIT_TRUE(!there->isOpen());
  here->unregister();
  there->unregister();
}

struct PathCase {
  const char* name;
  QString path;
  bool accepted;
};

class ViewProgramPathTest : public ViewFixture, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ViewProgramPathTest, OnlyProjectFilesBelowTheHomeStart) {
  // A stored interval of 0 must be used as it is and not be taken for a missing one; the expected
  // words below contain "0". TearDown() removes the setting again.
  QSettings().setValue(QLatin1String(vantel::uploader::Options::DebugIntervalKey), 0);
  view->startProgram(GetParam().path);
  // The static check and the actual start must agree on each path.
  EXPECT_EQ(View::isValidProgramPath(GetParam().path), GetParam().accepted);
  if (!GetParam().accepted) {
    // A refusal leaves no trace but its log line: no session is created and no command line is
    // built.
    EXPECT_EQ(view->telnet(), nullptr);
    EXPECT_TRUE(view->commandLine().isEmpty());
    ASSERT_EQ(view->logList()->count(), 1);
    EXPECT_TRUE(logLines().first().startsWith(QStringLiteral("Error Program path refused: ")));
    return;
  }
  ASSERT_TRUE(view->telnet());
  // Python's shlex splits the command line by shell rules and prints the words as JSON. This
  // proves the quoting by its effect: "/home/rovalo/sub dir/b-1.vtpx" must come back as a single
  // word.
  const QString script =
      QStringLiteral("import shlex,sys,json; print(json.dumps(shlex.split(sys.stdin.read())))");
  const QString words =
      run(QStringLiteral("python3"), {QStringLiteral("-c"), script}, view->commandLine().toUtf8());
  const QString expected = QStringLiteral("[\"sudo\", \"/usr/bin/vantel_interpreter\", "
                                          "\"--global-variable-output-interval\", \"0\", \"-f\", \"%1\"]")
                               .arg(GetParam().path);
  EXPECT_EQ(words.trimmed().toStdString(), expected.toStdString());
}

// Spaces are accepted, while quotes, substitutions and line breaks are refused even below the
// home. HomeItself begins with the characters of the home folder but lacks the slash after it, so
// a plain prefix comparison would wrongly accept it. SuffixCase shows that the suffix is compared
// with its case.
INSTANTIATE_TEST_SUITE_P(
    Paths, ViewProgramPathTest,
    ::testing::Values(PathCase{"Plain", QStringLiteral("/home/rovalo/a.vtp2"), true},
                      PathCase{"Packed", QStringLiteral("/home/rovalo/sub dir/b-1.vtpx"), true},
                      PathCase{"DoubleQuote", QStringLiteral("/home/rovalo/a\".vtp2"), false},
                      PathCase{"SingleQuote", QStringLiteral("/home/rovalo/a'b.vtp2"), false},
                      PathCase{"Substitution", QStringLiteral("/home/rovalo/$(reboot).vtp2"), false},
                      PathCase{"Backticks", QStringLiteral("/home/rovalo/`id`.vtp2"), false},
                      PathCase{"Newline", QStringLiteral("/home/rovalo/a\nb.vtp2"), false},
                      PathCase{"DotDot", QStringLiteral("/home/rovalo/../root/a.vtp2"), false},
                      PathCase{"Outside", QStringLiteral("/tmp/a.vtp2"), false},
                      PathCase{"HomeItself", QStringLiteral("/home/rovalo.vtp2"), false},
                      PathCase{"OtherSuffix", QStringLiteral("/home/rovalo/a.sh"), false},
                      PathCase{"SuffixCase", QStringLiteral("/home/rovalo/a.VTP2"), false}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// A started program, logged in.
class ViewSessionTest : public ViewFixture {
protected:
  // Brings the session to the state after login by calling the slot directly, so no server is
  // needed. The base SetUp() must come first because it creates the view.
  void SetUp() override {
    ViewFixture::SetUp();
    view->on_ipAddressChanged(QStringLiteral("127.0.0.1"));
    view->startProgram(QStringLiteral("/home/rovalo/count_to_100.vtp2"));
    ASSERT_TRUE(view->telnet());
    view->telnet()->on_telnet_loggedIn();
  }
};

TEST_F(ViewSessionTest, TheInterpretersOutputFillsLogAndTable) {
  const QString interpreter = QStringLiteral(VANTEL_INTERPRETER);
  // A home folder of its own: one interpreter runs at a time per home folder, and the user's own
  // may be running one.
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home.path());
  QProcess process;
  process.setProcessEnvironment(environment);
  // Errors and normal output arrive in one stream, as they would on a terminal.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(interpreter,
                {QStringLiteral("--global-variable-output-interval"), QStringLiteral("100"),
                 QStringLiteral("-f"), QStringLiteral(VANTEL_EXAMPLES_DIR "/count_to_100.vtp2")});
  ASSERT_TRUE(process.waitForStarted(5000));
  ASSERT_TRUE(process.waitForFinished(60000));
  QString output = QString::fromUtf8(process.readAll());
  ASSERT_FALSE(output.isEmpty());
  // Line ends are first reduced to \n and then all turned into \r\n. Replacing in one step would
  // make \r\r\n of those that were already complete.
  output.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
      .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  // Messages of random sizes, each ending at a line end, as a shell link would deliver them.
  const QStringList lines = output.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // The fixed seed cuts the output the same way for the same lines, so a failure can be repeated.
  QRandomGenerator random(69);
  for (int i = 0; i < lines.size();) {
    // One to four lines per message. Since count is at least 1, the inner loop moves i on each
    // time and the outer loop ends.
    const int count = 1 + int(random.bounded(4));
    QString message;
    for (int j = 0; j < count && i < lines.size(); ++j, ++i) {
      message += lines[i] + QStringLiteral("\r\n");
    }
    // Any message may end the session and leave telnet() null, so it is checked before each one.
    ASSERT_TRUE(view->telnet()) << "the session ended early at: " << message.toStdString();
    view->telnet()->on_telnet_message(message);
  }
  const QStringList log = logLines();
  EXPECT_TRUE(log.contains(QStringLiteral("Fine Logged in.")));
  EXPECT_FALSE(log.filter(QStringLiteral("Info Interpreter version ")).isEmpty())
      << log.join('\n').toStdString();
  EXPECT_TRUE(log.filter(QStringLiteral("out of date")).isEmpty());
  // Progress lines come from the messages that report no variable; each grows its row of dots.
  const QStringList progress = log.filter(QRegularExpression(
      QStringLiteral("^Fine (Loading|Successfully connected|Starting program|Disconnecting)")));
  EXPECT_GE(progress.size(), 4) << log.join('\n').toStdString();
  // Only the newest line of a message gets its dot.
  for (const QString& line : progress) {
    // This pattern also accepts a line without dots; that at least one line did get a dot is
    // checked separately after the loop.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Fine [A-Za-z ]+ \\.*$")).match(line).hasMatch())
        << line.toStdString();
  }
  EXPECT_FALSE(progress.filter(QRegularExpression(QStringLiteral(" \\.+$"))).isEmpty());
  EXPECT_TRUE(log.contains(QStringLiteral("Fine Loading types .")) ||
              log.contains(QStringLiteral("Fine Loading types ..")))
      << log.join('\n').toStdString();
  QTableWidget* const table = view->debug()->variableTable();
  ASSERT_EQ(table->rowCount(), 2) << output.left(2000).toStdString();
  EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("counter"));
  EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("100")) << "the last value shown";
  EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("doubled"));
  EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("200"));
  ASSERT_TRUE(view->telnet());
  // This line from the shell tells that the interpreter has ended; it must close the session,
  // remove the progress widget and free the actions.
  view->telnet()->on_telnet_message(QStringLiteral("Send SIG2 to lcdd.\r\n"));
  EXPECT_EQ(logLines().first(), QStringLiteral("Error Interpreter stopped."));
  EXPECT_EQ(view->telnet(), nullptr);
  EXPECT_EQ(view->progressWidget(), nullptr);
  EXPECT_TRUE(view->uploadAction()->isEnabled());
}

TEST_F(ViewSessionTest, ALoginFailureEndsTheAction) {
  // The session is gone as soon as the slot returns, so telnet() is asked again afterwards and no
  // earlier pointer is kept.
  view->telnet()->on_telnet_loginFailed();
  EXPECT_EQ(logLines().first(), QStringLiteral("Error Error: Login failed"));
  EXPECT_EQ(view->telnet(), nullptr);
  EXPECT_TRUE(view->refreshAction()->isEnabled());
}

struct VersionCase {
  const char* name;
  QString version;
  bool ignore;
};

class ViewVersionTest : public ViewSessionTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(ViewVersionTest, AnOldInterpreterEndsTheActionUnlessIgnored) {
  // dpkg serves as an independent judge of the order of versions: it exits with 0 when the version
  // is lower than 3.0.15 and with 1 when not. Any other value, including the preset -1, means that
  // there was no answer.
  int older = -1;
  run(QStringLiteral("dpkg"),
      {QStringLiteral("--compare-versions"), GetParam().version, QStringLiteral("lt"),
       QStringLiteral("3.0.15")},
      QByteArray(), &older);
  ASSERT_TRUE(older == 0 || older == 1);
  const bool outOfDate = older == 0;
  // Written after SetUp() has started the session, so the setting must be read when the version
  // arrives, not when the program starts.
  QSettings().setValue(QLatin1String(vantel::uploader::Options::IgnoreInterpreterOutOfDateKey),
                       GetParam().ignore ? 2 : 0);
  ModalAnswerer answerer(QMessageBox::Ok);
  view->telnet()->on_telnet_message(
      QStringLiteral("RovaloView Interpreter Version %1\r\n").arg(GetParam().version));
  const QStringList log = logLines();
  // The version line is no progress line, but the text goes on as a message: a running session's
  // newest entry gets a dot.
  const bool ends = outOfDate && !GetParam().ignore;
  EXPECT_EQ(view->telnet() == nullptr, ends);
  ASSERT_EQ(log.filter(QStringLiteral("Interpreter version")).size(), 1);
  // Only the start is compared, because a running session may have added a dot to this entry.
  EXPECT_TRUE(log.filter(QStringLiteral("Interpreter version"))[0].startsWith(
      QStringLiteral("Info Interpreter version %1").arg(GetParam().version)));
  // The log names an old interpreter even when the setting ignores it; ignoring only keeps the
  // session alive and the message box away.
  EXPECT_EQ(log.filter(QStringLiteral("Error Interpreter out of date.")).size(), outOfDate ? 1 : 0);
  if (ends) {
    EXPECT_EQ(log.first(), QStringLiteral("Error Interpreter out of date."))
        << "an ended session adds nothing";
  }
  if (ends) {
    // The box may come later than the message that causes it, so it is waited for. In the other
    // case pending events are run first, to give an unwanted box the chance to appear.
    ASSERT_WAIT_TRUE(answerer.boxes().size() == 1u);
  } else {
    QApplication::processEvents();
    ASSERT_TRUE(answerer.boxes().empty());
  }
  if (ends) {
    EXPECT_EQ(answerer.boxes()[0].title, QStringLiteral("Rovalo View Interpreter"));
    EXPECT_EQ(answerer.boxes()[0].text,
              QStringLiteral("Interpreter is out of date. Please update vantel4 package."));
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, ViewVersionTest,
                         ::testing::Values(VersionCase{"Old", QStringLiteral("3.0.14"), false},
                                           VersionCase{"OldIgnored", QStringLiteral("3.0.14"), true},
                                           VersionCase{"Current", QStringLiteral("3.0.15"), false},
                                           VersionCase{"NewerMinor", QStringLiteral("3.1.0"), false},
                                           VersionCase{"OlderMajor", QStringLiteral("2.99.99"), false},
                                           VersionCase{"Shipped", QStringLiteral("4.4.2"), false},
                                           VersionCase{"NewerMajor", QStringLiteral("10.0.0"), false}),
                         [](const ::testing::TestParamInfo<VersionCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ViewTest, NothingLeavesTheProgram) {
  QTcpServer ftp;
  QTcpServer shell;
  // Listens on the standard ports of FTP and Telnet. Binding them often needs special rights or
  // fails because a service holds them, and then the test is skipped, not failed.
  if (!ftp.listen(QHostAddress::LocalHost, 21) || !shell.listen(QHostAddress::LocalHost, 23)) {
    GTEST_SKIP() << "ports 21 and 23 of 127.0.0.1 cannot be bound here";
  }
  int connections = 0;
  QObject::connect(&ftp, &QTcpServer::newConnection, [&connections] { ++connections; });
  QObject::connect(&shell, &QTcpServer::newConnection, [&connections] { ++connections; });
  view->show();
  view->on_ipAddressChanged(QStringLiteral("127.0.0.1"));
  // Each action is cancelled before the next begins, so that refresh, upload and program start
  // each get their turn.
  view->on_progressWidget_cancel();
  view->uploadAction()->trigger();
  view->on_progressWidget_cancel();
  view->startProgram(QStringLiteral("/home/rovalo/a.vtp2"));
  ASSERT_TRUE(view->telnet());
  view->telnet()->on_telnet_loggedIn();
  // The wait has to run out: false after a full second means that no connection came in while
  // events were being handled.
  EXPECT_FALSE(QTest::qWaitFor([&connections] { return connections > 0; }, 1000));
  EXPECT_FALSE(ftp.hasPendingConnections());
  EXPECT_FALSE(shell.hasPendingConnections());
}

} // namespace
} // namespace uploadertest

namespace uploadertest {
namespace {

// Takes the pages the help would open instead of the desktop's browser.
class PageCatcher : public QObject {
  Q_OBJECT
public slots:
  // Called by its name, the text "open" given to setUrlHandler(), so it has to stay a slot of that
  // name.
  void open(const QUrl& url) { pages << url; }

public:
  QList<QUrl> pages;
};

TEST_F(ViewTest, HelpOpensTheUploadProjectContext) {
  // The result tells whether this call set the help system up. Only then is it taken down at the
  // end; one that was there before is left for its other users.
  const bool ownHelp = canvo::HelpSystem::init(vantel::MajorVersion);
  PageCatcher catcher;
  const char* const schemes[] = {"file", "http", "https"};
  // A help page may be a local file or a web page, so all three schemes are caught. The handlers
  // must be removed before catcher goes out of scope, since they refer to it.
  for (const char* scheme : schemes) {
    QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
  }
  view->helpAction()->trigger();
  EXPECT_EQ(canvo::HelpSystem::singleton()->lastContext(), QStringLiteral("upload_project"));
  for (const char* scheme : schemes) {
    QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }
  if (ownHelp) {
    canvo::HelpSystem::done();
  }
}

} // namespace
} // namespace uploadertest

#include "ViewTest.moc"
