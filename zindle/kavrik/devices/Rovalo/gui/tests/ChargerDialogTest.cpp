// The charger view on a fake editor (offscreen): what it reads, registers, shows and sends, and
// charger 0 of the simulated robot at its station through the real robot device.
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include "ChargerDialog.h"
#include "DialogTestHost.h"
#include "tyk/qt/tests/WaitFor.h"
#include "tyk/rovalo/api2/Backend.h"
#include "tyk/rovalo/api2/SimulatedRobot.h"

namespace devicedialogtest {
namespace {

using rovalogui::ChargerDialog;

// Built from the character's code, so the expected texts do not depend on the encoding of the
// source file.
const QString Degree(QChar(0x00B0));

// Each test gets a fresh host, sets values in it or sends bundles through it, and reads the result
// back from the labels of a dialog made on it.
class ChargerDialogTest : public ::testing::Test {
protected:
  // The dialog has no parent, so the returned pointer is its only owner. Several dialogs may live
  // on the same host at once.
  std::unique_ptr<ChargerDialog> make(int number) {
    auto dialog = std::make_unique<ChargerDialog>(host.delegate, nullptr, number);
    dialog->translate();
    return dialog;
  }
  // The name has to be the object name of a label in the dialog: for an unknown one findChild
  // returns null, which is used here unchecked.
  static QString shown(ChargerDialog& dialog, const char* name) {
    return dialog.findChild<QLabel*>(QString::fromLatin1(name))->text();
  }

  // Outlives the dialogs, which are locals of the tests and refer to its delegate.
  DialogHost host;
};

TEST_F(ChargerDialogTest, RowsCaptionsAndRegistrationsOfTheGivenCharger) {
  auto dialog = make(2);
  QStringList captions;
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    // The labels that show values carry object names, so those without one are the captions. The
    // comparison below also fixes their order.
    if (label->objectName().isEmpty()) {
      captions << label->text();
    }
  }
  EXPECT_EQ(captions, QStringList({"Time", "Battery voltage", "Charging current", "Battery 1 Temp",
                                   "Battery 2 Temp", "State", "Version", "Error"}));
  EXPECT_EQ(dialog->findChild<QPushButton*>("clearErrorButton")->text(), "Clear error");
  // Each variable is followed with a depth of 1.
  const std::map<std::string, unsigned int> expected{
      {"charger2_time", 1},     {"charger2_batteryVoltage", 1}, {"charger2_chargingCurrent", 1},
      {"charger2_bat1temp", 1}, {"charger2_bat2temp", 1},       {"charger2_state_number", 1},
      {"charger2_state", 1},    {"charger2_error", 1},          {"charger2_version", 1}};
  // Copied into a map of the same type as the expected one, so the comparison covers names and
  // depths and a surplus registration fails too.
  std::map<std::string, unsigned int> registered;
  for (const auto& entry : host.delegate.stateVariableDepths()) {
    registered[entry.first] = entry.second;
  }
  EXPECT_EQ(registered, expected);
  // Building the view must not change a variable.
  EXPECT_TRUE(host.writes().empty());
}

TEST_F(ChargerDialogTest, EveryNameItFollowsIsAStateVariableOfTheRobotDevice) {
  QFile file(QStringLiteral(ROVALO_DESCRIPTION));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray description = file.readAll();
  // Each dialog is gone at the end of its turn, but its registrations stay with the delegate: 3
  // chargers with 9 variables each make the 27 checked next. The count also keeps the loop after
  // it from passing on an empty list.
  for (int number = 0; number < 3; ++number) {
    auto dialog = make(number);
  }
  ASSERT_EQ(host.delegate.stateVariableDepths().size(), 27u);
  for (const auto& entry : host.delegate.stateVariableDepths()) {
    // The name goes into the pattern as it is, which works because the names hold only letters,
    // digits and underscores. Type and name have to stand in this order in the description.
    const QRegularExpression declared(QStringLiteral("<dev:statevar var:type=\"[a-z]+\" var:varname=\"%1\"")
                                          .arg(QString::fromStdString(entry.first)));
    EXPECT_TRUE(declared.match(QString::fromUtf8(description)).hasMatch()) << entry.first;
  }
}

TEST_F(ChargerDialogTest, ConstructionShowsTheStoredValuesAndKeepsTheErrorOnlyInTheErrorState) {
  host.setState("charger1_time", Variant(3600u));
  host.setState("charger1_batteryVoltage", Variant(24.5f));
  host.setState("charger1_chargingCurrent", Variant(1.25f));
  host.setState("charger1_bat1temp", Variant(25.5f));
  host.setState("charger1_bat2temp", Variant(-3.0f));
  host.setState("charger1_state", Variant(std::string("Error")));
  host.setState("charger1_version", Variant(std::string("1.2.3")));
  host.setState("charger1_error", Variant(std::string("Battery too hot")));
  auto dialog = make(1);
  EXPECT_EQ(shown(*dialog, "time"), "3600s");
  EXPECT_EQ(shown(*dialog, "batteryVoltage"), "24.5V");
  EXPECT_EQ(shown(*dialog, "chargingCurrent"), "1.25A");
  EXPECT_EQ(shown(*dialog, "bat1temp"), "25.5" + Degree + "C");
  EXPECT_EQ(shown(*dialog, "bat2temp"), "-3" + Degree + "C");
  EXPECT_EQ(shown(*dialog, "state"), "Error");
  EXPECT_EQ(shown(*dialog, "version"), "1.2.3");
  EXPECT_EQ(shown(*dialog, "error"), "Battery too hot");

  // Only the state changes; the old error text is still stored. The second dialog therefore has to
  // check the state while it reads its first values.
  host.setState("charger1_state", Variant(std::string("Charging")));
  auto charging = make(1);
  EXPECT_EQ(shown(*charging, "error"), "") << "an old error is not shown outside the error state";
  EXPECT_TRUE(host.writes().empty());
}

// One value sent to one field and the text its label must then show. The field serves both as the
// end of the variable's name and as the label's object name.
struct FormatCase {
  const char* name;
  const char* field;
  Variant value;
  QString shown;
};

// GoogleTest finds this by its name and prints the case's name in messages instead of the bytes of
// the struct.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

// Takes the host and helpers from the plain fixture and adds the parameter.
class ChargerFormatTest : public ChargerDialogTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ChargerFormatTest, AnUpdateShowsTheValueInItsFormat) {
  const FormatCase& c = GetParam();
  auto dialog = make(0);
  // One variable with a history of one value, sent after construction, so this covers the update
  // path and not the reading of stored values.
  host.refreshState({{std::string("charger0_") + c.field, {c.value}}});
  EXPECT_EQ(shown(*dialog, c.field), c.shown);
}

// Numbers are shown with six significant digits: 24.123456 becomes 24.1235. A value of the wrong
// kind gives 0 for the time and an empty text for the state. The invalid UTF-8 case computes its
// expected text with Qt's own conversion. Test names come from the cases, so these must be unique
// and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Values, ChargerFormatTest,
    ::testing::Values(FormatCase{"TimeInSeconds", "time", Variant(3600u), "3600s"},
                      FormatCase{"LargestTime", "time", Variant(std::numeric_limits<unsigned int>::max()),
                                 "4294967295s"},
                      FormatCase{"TimeAsText", "time", Variant(std::string("soon")), "0s"},
                      FormatCase{"Voltage", "batteryVoltage", Variant(24.123456f), "24.1235V"},
                      FormatCase{"VoltageNotANumber", "batteryVoltage", Variant(std::nanf("")), "nanV"},
                      FormatCase{"HugeVoltage", "batteryVoltage", Variant(3e38f), "3e+38V"},
                      FormatCase{"Current", "chargingCurrent", Variant(1.5f), "1.5A"},
                      FormatCase{"CurrentInfinite", "chargingCurrent",
                                 Variant(std::numeric_limits<float>::infinity()), "infA"},
                      FormatCase{"Temperature", "bat1temp", Variant(25.5f), "25.5" + Degree + "C"},
                      FormatCase{"SecondTemperature", "bat2temp", Variant(0.0f), "0" + Degree + "C"},
                      FormatCase{"StateAsQtText", "state", Variant(QStringLiteral("Charging")), "Charging"},
                      FormatCase{"StateOfAnotherKind", "state", Variant(7), ""},
                      FormatCase{"VersionText", "version", Variant(std::string("2.0.1")), "2.0.1"},
                      FormatCase{"InvalidUtf8Version", "version", Variant(std::string("\xff\xfe")),
                                 QString::fromStdString(std::string("\xff\xfe"))}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// The steps build on each other: each bundle leaves out something shown earlier, and its label
// must keep the last value.
TEST_F(ChargerDialogTest, ABundleShowsOnlyWhatItHolds) {
  auto dialog = make(0);
  host.refreshState(
      {{"charger0_batteryVoltage", {Variant(24.0f)}}, {"charger0_chargingCurrent", {Variant(2.0f)}}});
  host.refreshState({{"charger0_chargingCurrent", {Variant(1.0f)}}});
  EXPECT_EQ(shown(*dialog, "chargingCurrent"), "1A") << "a current without a voltage is shown";
  EXPECT_EQ(shown(*dialog, "batteryVoltage"), "24V");
  host.refreshState({{"charger0_batteryVoltage", {Variant(23.0f)}}});
  EXPECT_EQ(shown(*dialog, "batteryVoltage"), "23V");
  EXPECT_EQ(shown(*dialog, "chargingCurrent"), "1A") << "a voltage alone leaves the current";
  host.refreshState({{"charger0_chargingCurrent", {}}});
  EXPECT_EQ(shown(*dialog, "chargingCurrent"), "1A") << "an empty history shows nothing new";
  host.refreshState({{"charger1_chargingCurrent", {Variant(9.0f)}}});
  EXPECT_EQ(shown(*dialog, "chargingCurrent"), "1A") << "another charger's value";
  // The last entry of a history is its newest, so 1, 2, 3 shows 3.
  host.refreshState({{"charger0_time", {Variant(1u), Variant(2u), Variant(3u)}}});
  EXPECT_EQ(shown(*dialog, "time"), "3s") << "the newest value";
}

// Follows one dialog through several states, so each expectation depends on the bundles before it.
TEST_F(ChargerDialogTest, TheErrorStaysInTheErrorStateAndANewStateClearsItBeforeANewError) {
  auto dialog = make(0);
  host.refreshState({{"charger0_state", {Variant(std::string("Error"))}},
                     {"charger0_error", {Variant(std::string("Overcurrent"))}}});
  EXPECT_EQ(shown(*dialog, "error"), "Overcurrent");
  host.refreshState({{"charger0_time", {Variant(5u)}}});
  EXPECT_EQ(shown(*dialog, "error"), "Overcurrent") << "stays while the state reads Error";
  host.refreshState({{"charger0_state", {Variant(std::string("Charging"))}}});
  EXPECT_EQ(shown(*dialog, "state"), "Charging");
  EXPECT_EQ(shown(*dialog, "error"), "");
  // The state Idle first empties the error label, then the error of the same bundle fills it. In
  // the other order the label would end up empty.
  host.refreshState({{"charger0_state", {Variant(std::string("Idle"))}},
                     {"charger0_error", {Variant(std::string("Late error"))}}});
  EXPECT_EQ(shown(*dialog, "error"), "Late error")
      << "the state comes first, the error of the same bundle after";
  // A direct call clears the error as well, without a bundle.
  dialog->setStateStr(Variant(std::string("Charging")));
  EXPECT_EQ(shown(*dialog, "error"), "");
}

TEST_F(ChargerDialogTest, TheButtonAsksTheDeviceToClearThisChargersError) {
  for (int number : {0, 2}) {
    // Drops the calls recorded in the round before, so the exact comparison below sees one click
    // only.
    host.forget();
    auto dialog = make(number);
    dialog->show();
    QTest::mouseClick(dialog->findChild<QPushButton*>("clearErrorButton"), Qt::LeftButton);
    std::vector<std::vector<std::string>> calls;
    // Keeps only the direct calls to the device; the dialog may make other calls without failing
    // the test.
    for (const plugin_test::Call& call : host.gui.calls) {
      if (call.operation == "simulationDirectExec") {
        calls.push_back(call.arguments);
      }
    }
    // Exactly one call, with the command and the charger's number both passed as text.
    EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{"1014", std::to_string(number)}}));
    EXPECT_TRUE(host.writes().empty());
  }
}

TEST_F(ChargerDialogTest, ChargerZeroOfTheSimulatedRobotAtItsStationShowsChargingValues) {
  AttachedDevice device(host, "dev_rovalo_sim", "TYK GmbH Rovalo");
  ASSERT_TRUE(device.get());
  // In lock step the simulator advances with the reads below and not with real time, so the amount
  // of charging does not depend on the speed of the machine.
  auto robot =
      std::make_shared<tyk::rovalo::api2::SimulatedRobot>(tyk::rovalo::api2::SimulatedRobot::LockStep);
  robot->setPose({0.4, 0.4, 0.0});
  // Makes the robot reachable under the name that the address setting then holds. Both have to be
  // in place before the device is opened.
  tyk::rovalo::api2::registerBackend("station", robot);
  host.setConfig("ipAddress", Variant(std::string("station")));
  auto dialog = make(0);
  dialog->resize(320, 300);
  dialog->show();
  EXPECT_EQ(shown(*dialog, "time"), "0s");
  device->open();
  // The connection may not be up yet when open returns, so the test waits for it before starting.
  ASSERT_WAIT_TRUE(device->isConnected());
  device->start();
  // Lock step: every read is one tick of 10 ms; the charger reports every tenth.
  ASSERT_WAIT_TRUE(
      (device->read(), device->write(), host.refreshFromDevice(), shown(*dialog, "state") == "Charging"));
  // 200 steps of 10 ms are 2 s of simulated time, which is why the charging time is expected to be
  // at least 2 below.
  for (int i = 0; i < 200; ++i) {
    device->read();
    device->write();
  }
  // The dialog sees nothing of the loop above until the changed variables are handed over here.
  host.refreshFromDevice();
  EXPECT_EQ(shown(*dialog, "chargingCurrent"), "1.5A");
  EXPECT_EQ(shown(*dialog, "bat1temp"), "25.5" + Degree + "C");
  EXPECT_EQ(shown(*dialog, "bat2temp"), "25.5" + Degree + "C");
  // Cuts off the unit, so "24.5V" is compared as 24.5.
  EXPECT_GT(shown(*dialog, "batteryVoltage").chopped(1).toDouble(), 24.0);
  EXPECT_TRUE(shown(*dialog, "batteryVoltage").endsWith('V'));
  EXPECT_GE(shown(*dialog, "time").chopped(1).toUInt(), 2u);
  EXPECT_EQ(shown(*dialog, "error"), "");
  EXPECT_TRUE(screenshot(*dialog, DIALOG_ARTEFACTS, "charger_view"));
  QTest::mouseClick(dialog->findChild<QPushButton*>("clearErrorButton"), Qt::LeftButton);
  device->stop();
  device->close();
  // The registration is not tied to this test's objects, so the name is reset for the tests that
  // follow.
  tyk::rovalo::api2::registerBackend("station", nullptr);
}

} // namespace
} // namespace devicedialogtest
