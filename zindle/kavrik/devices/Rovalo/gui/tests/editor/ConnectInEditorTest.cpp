// The robot's address typed into the editor's tool bar as a person does: an address at which no
// robot is known gives the robot library's reason in the robot dialog's log, where the device's
// errors go, and the connect button takes clicks again. Each refused address reads the same in
// English and German as before its reason was handed over whole: the Messages line, the button's
// tool tip and the dialog's log.
#include <chrono>
#include <fstream>
#include <mutex>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "tessil/Log.h"
#include "tyk/qt/translation/Manager.h"
#include "tyk/qt/translation/MessageText.h"
#include "tyk/rovalo/api2/Com.h"
#include "tyk/rovalo/api2/ScriptedRobot.h"

namespace {

const char* const Reason = "No robot is known at the address \"myrobot\"";

class RobotConnectInEditorTest : public ::testing::Test {
protected:
  void SetUp() override {
    project.createPlainProject();
    const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(
        util::XmlString("TYK GmbH Rovalo"));
    ASSERT_TRUE(type);
    robot = project.addDevice(type->getId());
    ASSERT_TRUE(robot);
    toolbar = robot->widget("toolbar", true);
    ASSERT_TRUE(toolbar);
    toolbar->show();
    address = toolbar->findChild<QComboBox*>();
    button = toolbar->findChild<QToolButton*>("TYK GmbH Rovalo ConnectButton");
    ASSERT_TRUE(address && address->lineEdit() && button);
  }

  void TearDown() override {
    robot->deviceInstance()->disconnect();
    delete toolbar;
  }

  /// The robot dialog's log as the person reads it; the dialog is opened on the first call.
  QString log() {
    QWidget* const dialog = robot->widget("dialog", true);
    if (!dialog) {
      return QStringLiteral("(no dialog)");
    }
    dialog->show();
    // The log of the tab "Base" (the other tabs have logs of their own); the dialog's classes live
    // in the library the editor opened, so the tab is found by its class name.
    for (QWidget* const tab : dialog->findChildren<QWidget*>()) {
      if (tab->inherits("rovalogui::BaseDialog")) {
        auto* const view = tab->findChild<QTextEdit*>("log");
        return view ? view->toPlainText() : QStringLiteral("(no log)");
      }
    }
    return QStringLiteral("(no tab Base)");
  }

  void typeAndConnect(const QString& text = QStringLiteral("myrobot")) {
    address->lineEdit()->selectAll();
    QTest::keyClicks(address->lineEdit(), text);
    QTest::mouseClick(button, Qt::LeftButton);
  }

  canvo::project::Project project;
  canvo::project::DevicePtr robot;
  QWidget* toolbar = nullptr;
  QComboBox* address = nullptr;
  QToolButton* button = nullptr;
};

TEST_F(RobotConnectInEditorTest, AnUnknownAddressIsExplainedInTheOpenDialogsLogAndTheButtonTakesClicksAgain) {
  ASSERT_FALSE(log().contains(Reason));
  typeAndConnect();
  EXPECT_TRUE(QTest::qWaitFor([&] { return log().count(Reason) == 1; }, 10000)) << log().toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !button->signalsBlocked(); }, 10000));
  // The tool tip says why, below the state.
  EXPECT_EQ(QStringLiteral("Not connected.\n") + Reason, button->toolTip());
  EXPECT_FALSE(robot->deviceInstance()->isConnected());
  // The button takes the next click: the second attempt's text shows (the log marks a repeated
  // line with one more dot).
  const QString before = log();
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return log() != before; }, 10000)) << log().toStdString();
  EXPECT_TRUE(log().contains(Reason));
}

TEST_F(RobotConnectInEditorTest, TheDialogOpenedAfterTheAttemptStillShowsTheReason) {
  typeAndConnect();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !button->signalsBlocked(); }, 10000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return log().contains(Reason); }, 10000)) << log().toStdString();
}

// A world file beside the saved project, named by a relative path in the address: the robot drives
// in it; one that breaks the room's sense is refused with its line and reason in the dialog's log.
TEST_F(RobotConnectInEditorTest, AWorldBesideTheProjectIsFoundAndABadOneIsExplainedInTheLog) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ASSERT_TRUE(project.saveAs(QFileInfo(folder.filePath("lesson.vtp2"))));
  std::ofstream(folder.filePath("hall.world.xml").toStdString())
      << "<?xml version=\"1.0\"?>\n<world>\n  <room width=\"2\" height=\"2\"/>\n  <start x=\"1\" "
         "y=\"1\"/>\n</world>\n";
  std::ofstream(folder.filePath("bad.world.xml").toStdString())
      << "<?xml version=\"1.0\"?>\n<world>\n  <room width=\"2\" height=\"2\"/>\n  <start x=\"1\" y=\"1\"/>\n"
         "  <box x=\"0.9\" y=\"0.9\" width=\"0.2\" height=\"0.2\"/>\n</world>\n";
  typeAndConnect(QStringLiteral("sim:world=hall.world.xml"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return robot->deviceInstance()->isConnected(); }, 10000))
      << log().toStdString();
  robot->deviceInstance()->disconnect();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return !robot->deviceInstance()->isConnected() && !button->signalsBlocked(); }, 10000));
  const QString reason = "World file \"" + folder.filePath("bad.world.xml") +
                         "\", line 4: the start pose (1, 1) lies inside the box on line 5";
  typeAndConnect(QStringLiteral("sim:world=bad.world.xml"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return log().contains(reason); }, 10000)) << log().toStdString();
  EXPECT_FALSE(robot->deviceInstance()->isConnected());
}

/// The log's Warning lines as the console writes them and as the Messages window shows them (the
/// messages written whole into a line translated, the rest as it is).
class ShownLines {
public:
  ShownLines() {
    _id = tessil::Log::registerLineReceiver(
        [this](tessil::Log::LogMessageVerbosity, const std::string& line, const tessil::Log::Pieces& pieces) {
          const QString shown = tyk::qt::translation::MessageText::shown(line, pieces);
          std::lock_guard<std::mutex> lock(_mutex);
          _console << QString::fromStdString(line);
          _shown << (shown.isNull() ? QString::fromStdString(line) : shown);
        },
        tessil::Log::VerbosityWarning);
  }
  ~ShownLines() { tessil::Log::unregisterReceiver(_id); }
  QString console() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _console.join(QLatin1Char('\n'));
  }
  QString shown() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _shown.join(QLatin1Char('\n'));
  }

private:
  mutable std::mutex _mutex;
  QStringList _console;
  QStringList _shown;
  tessil::Log::ReceiverId _id;
};

struct RefusedAddress {
  const char* name;
  const char* address;
  /// The reason, English and German, "%1" standing for the address.
  const char* english;
  const char* german;
  /// A scripted robot at the address that answers so (none for the library's own refusals).
  bool scripted = false;
  tyk::rovalo::api2::ScriptedRobot::Outcome outcome = tyk::rovalo::api2::ScriptedRobot::Outcome::Silence;
  const char* text = "";
};

struct RefusedCase {
  RefusedAddress address;
  const char* language;
};

const RefusedAddress refusedAddresses[] = {
    {"NoRobotKnown", "myrobot", "No robot is known at the address \"%1\"",
     "Unter der Adresse „%1“ ist kein Roboter bekannt"},
    {"NoWorldFile", "sim:world=", "The address \"%1\" names no world file",
     "Die Adresse „%1“ nennt keine Weltdatei"},
    {"MissingWorldFile", "sim:world=/nonexistent/hall.world.xml",
     "World file \"/nonexistent/hall.world.xml\": the file does not exist",
     "Weltdatei „/nonexistent/hall.world.xml“: Die Datei gibt es nicht"},
    {"NoAnswer", "script:silent", "No answer from the robot at \"%1\"",
     "Keine Antwort vom Roboter unter „%1“", true, tyk::rovalo::api2::ScriptedRobot::Outcome::Silence},
    // A library that gives its reason as plain text: shown as it is in either language.
    {"PlainTextReason", "script:plain", "cable cut", "cable cut", true,
     tyk::rovalo::api2::ScriptedRobot::Outcome::Throw, "cable cut"},
};

std::vector<RefusedCase> refusedCases() {
  std::vector<RefusedCase> cases;
  for (const char* language : {"en", "de"}) {
    for (const RefusedAddress& address : refusedAddresses) {
      cases.push_back({address, language});
    }
  }
  return cases;
}

class RobotRefusedInEditorTest : public RobotConnectInEditorTest,
                                 public ::testing::WithParamInterface<RefusedCase> {
protected:
  void SetUp() override {
    auto& languages = tyk::qt::translation::Manager::singleton();
    languages.addTranslatorSearchPath(QStringLiteral(EDITOR_INSTALL_DIR "/translations/"));
    ASSERT_TRUE(
        languages.load(QFileInfo(QStringLiteral(EDITOR_INSTALL_DIR "/translations/translations.xml"))));
    languages.setLanguage(QString::fromUtf8(GetParam().language));
    ASSERT_EQ(QString::fromUtf8(GetParam().language), languages.currentLanguageString());
    const RefusedAddress& address = GetParam().address;
    if (address.scripted) {
      scripted = tyk::rovalo::api2::ScriptedRobot::create(std::string(address.address).substr(7));
      scripted->addOutcome(address.outcome, address.text);
      tyk::rovalo::api2::Com::setAttemptTimeout(std::chrono::milliseconds(300));
    }
    RobotConnectInEditorTest::SetUp();
  }
  void TearDown() override {
    RobotConnectInEditorTest::TearDown();
    if (scripted) {
      scripted->unregister();
      tyk::rovalo::api2::Com::setAttemptTimeout(std::chrono::milliseconds(10000));
    }
    tyk::qt::translation::Manager::singleton().setLanguage(QStringLiteral("en"));
  }

  std::shared_ptr<tyk::rovalo::api2::ScriptedRobot> scripted;
};

TEST_P(RobotRefusedInEditorTest, TheReasonReadsInTheChosenLanguageWhereverItIsShown) {
  const RefusedAddress& refused = GetParam().address;
  const bool german = QString::fromUtf8(GetParam().language) == QLatin1String("de");
  const QString address = QString::fromUtf8(refused.address);
  const QString english = QString::fromUtf8(refused.english).replace(QLatin1String("%1"), address);
  const QString reason =
      german ? QString::fromUtf8(refused.german).replace(QLatin1String("%1"), address) : english;
  const QString name = QString::fromStdString(robot->deviceInstance()->instanceName().toStdString());
  const ShownLines lines;
  typeAndConnect(address);

  // The Messages window, in the chosen language; the console's English as it always read.
  const QString shown = (german ? QStringLiteral("Keine Verbindung zum Gerät „%1“: ")
                                : QStringLiteral("Could not connect to device \"%1\": "))
                            .arg(name) +
                        reason;
  EXPECT_TRUE(QTest::qWaitFor([&] { return lines.shown().contains(shown); }, 10000))
      << lines.shown().toStdString();
  EXPECT_TRUE(
      lines.console().contains(QStringLiteral("Could not connect to device \"%1\": ").arg(name) + english))
      << lines.console().toStdString();
  // The button's tool tip, below the state.
  EXPECT_TRUE(QTest::qWaitFor([&] { return button->toolTip().endsWith(QLatin1Char('\n') + reason); }, 10000))
      << button->toolTip().toStdString();
  // The robot dialog's log, opened after the attempt: the earlier reason in the language.
  EXPECT_TRUE(QTest::qWaitFor([&] { return log().contains(reason); }, 10000)) << log().toStdString();
  if (german && english != reason) {
    EXPECT_FALSE(log().contains(english)) << log().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Addresses, RobotRefusedInEditorTest, ::testing::ValuesIn(refusedCases()),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                           return std::string(info.param.address.name) + "_" + info.param.language;
                         });

} // namespace
