// The robot-arm and fleet dialogs with their real run-time devices (loaded from the plug-ins onto
// the device test host) against the Python gateway stub on 127.0.0.1: the dialog's address reaches
// the device, the queries' answers arrive in the dialog's log, the program-start block's dialog
// offers the fetched programs, and a reopened dialog starts with the device's kept lines.
#include <memory>
#include <string>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "CobottaDialog.h"
#include "CobottaStart.h"
#include "DialogHarness.h"
#include "DialogTestHost.h"
#include "FactoryDialog.h"
#include "GatewayStub.h"

namespace gatewaytest {
namespace {

class GatewayDialogRunTest : public GatewayDeviceFixture {
protected:
  /// The editor between dialog and device: direct executions go to the device.
  void bridge() {
    dialogHost.gui.script = [this](const Variant& role, const Variant& argument) {
      return device->simulationDirectExec(role, argument);
    };
  }
  /// Types the address into the dialog and passes what it wrote on to the device.
  void enterAddress(httpgateway::GatewayDialog& dialog, const QString& address) {
    auto* const field = dialog.findChild<QLineEdit*>("address");
    field->clear();
    QTest::keyClicks(field, address);
    QTest::keyClick(field, Qt::Key_Return);
    setConfig("ipAddress", dialogHost.config("ipAddress"));
  }
  /// Hands the device's posted messages to the dialog until its log holds the text.
  bool waitForDialogLine(httpgateway::GatewayDialog& dialog, const std::string& part, int milliseconds) {
    return waitFor(
        [&] {
          for (const auto& message : host.takeMessages()) {
            dialog.on_messageReceived(static_cast<plugin::plugin::DataRole>(message.first), message.second);
          }
          return devicedialogtest::logText(dialog.logDocument()).find(part) != std::string::npos;
        },
        milliseconds);
  }

  devicedialogtest::DialogHost dialogHost;
};

TEST_F(GatewayDialogRunTest, TheProgramListReachesTheLogAndTheStartBlocksChoice) {
  load("dev_cobotta_sim", "TYK GmbH Cobotta");
  bridge();
  GatewayStub stub;
  std::unique_ptr<cobottagui::CobottaDialog> dialog(new cobottagui::CobottaDialog(dialogHost.delegate));
  enterAddress(*dialog, stub.address());
  QTest::mouseClick(dialog->findChild<QPushButton*>("getProgramListButton"), Qt::LeftButton);
  ASSERT_TRUE(waitForDialogLine(*dialog, "Program list:", 2000));

  blocktest::DialogHarness block;
  block.host().deviceCallback = &host;
  kavrik::units::cobotta::dialog::CobottaStart start(block.delegate());
  QTest::mouseClick(start.findChild<QPushButton*>("updateButton"), Qt::LeftButton);
  auto* const choice = start.findChild<QComboBox*>("programs");
  ASSERT_EQ(choice->count(), 3);
  EXPECT_EQ(choice->itemText(0), "pick");
  EXPECT_EQ(choice->itemText(1), "place");
  EXPECT_EQ(choice->itemText(2), "home");
  EXPECT_TRUE(block.writtenInputNames().empty());

  QTest::mouseClick(dialog->findChild<QPushButton*>("getStatusButton"), Qt::LeftButton);
  ASSERT_TRUE(waitForDialogLine(*dialog, "Status data:", 2000));

  // A dialog opened again starts with the lines the device kept.
  dialog.reset(new cobottagui::CobottaDialog(dialogHost.delegate));
  const std::string reopened = devicedialogtest::logText(dialog->logDocument());
  EXPECT_NE(reopened.find("Program list:"), std::string::npos) << reopened;
  EXPECT_NE(reopened.find("Status data:"), std::string::npos) << reopened;
}

TEST_F(GatewayDialogRunTest, TheRobotStateReachesTheFleetDialogsLog) {
  load("dev_factory_sim", "TYK GmbH Factory");
  bridge();
  GatewayStub stub;
  std::unique_ptr<factorygui::FactoryDialog> dialog(new factorygui::FactoryDialog(dialogHost.delegate));
  enterAddress(*dialog, stub.address());
  QTest::mouseClick(dialog->findChild<QPushButton*>("getRobotStateButton"), Qt::LeftButton);
  ASSERT_TRUE(waitForDialogLine(*dialog, "Robotstate data:", 2000));
  dialog.reset(new factorygui::FactoryDialog(dialogHost.delegate));
  EXPECT_NE(devicedialogtest::logText(dialog->logDocument()).find("Robotstate data:"), std::string::npos);
}

} // namespace
} // namespace gatewaytest
