// The serial I/O box device against the emulated box.
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tyk/core/variant/VariantText.h"
#include "BoxEmulator.h"
#include "DevicePlugin.h"
#include "HostStub.h"
#include "plugin/plugin/DataRole.h"
#include "Zumio.h"

namespace zumiodevice {
namespace {

using devicetest::HostStub;
using tyk::core::variant::Variant;
using zumiotest::BoxEmulator;
using zumiotest::waitUntil;

/// A host that records every status text and may act when it hears of the disconnection (close
/// the device, or look at it), as a host reacting at once would.
class RecordingHost : public HostStub {
public:
  void writeStateVariable(const char* name, const Variant& value) override {
    if (std::string(name) == "infoMessage") {
      std::lock_guard<std::mutex> lock(_textsLock);
      _texts.push_back(value.get<std::string>());
    }
    HostStub::writeStateVariable(name, value);
  }
  void disconnected() override {
    // Before the count, which the test waits for, so that it sees the thread.
    disconnectThread = std::this_thread::get_id();
    HostStub::disconnected();
    if (duringReport) {
      duringReport();
    }
  }
  std::vector<std::string> texts() {
    std::lock_guard<std::mutex> lock(_textsLock);
    std::vector<std::string> out;
    out.swap(_texts);
    return out;
  }
  /// Runs at the end of the disconnection report, on the reporting thread; set before the open.
  std::function<void()> duringReport;
  std::thread::id disconnectThread;

private:
  std::mutex _textsLock;
  std::vector<std::string> _texts;
};

class ZumioDeviceTest : public ::testing::Test {
protected:
  void SetUp() override { zumiotest::ensureApplication(); }
  void portName(const std::string& name) { host.set(HostStub::Config, "portName", Variant(name)); }
  Variant input(const char* name) { return host.get(HostStub::Input, name); }
  /// Reads the device and checks that every input is the integer 0, as while it is not connected.
  void expectInputsOfNoBox() {
    device.read();
    for (const char* name :
         {"port1_input", "port2_input", "port3_input0", "port3_input1", "port3_input2", "port3_input3"}) {
      bool isInt = false;
      EXPECT_EQ(input(name).get<int>(&isInt), 0) << name;
      EXPECT_TRUE(isInt) << name;
    }
  }

  // Used by reports of the device, which may come until it is destroyed: before it.
  std::atomic<bool> looked{false};
  std::atomic<bool> closedFromReport{false};
  RecordingHost host;
  plugin::simulation::DeviceDelegate delegate{&host};
  Zumio device{delegate, nullptr};
};

TEST(ZumioPluginTest, ServesOnlyTheBoxType) {
  devicetest::DevicePlugin plugin("dev_zumio_sim");
  EXPECT_STREQ(plugin.interface().info().name(), "Zumio");
  EXPECT_STREQ(plugin.interface().info().vendor(), "TYK GmbH");
  HostStub host;
  plugin::simulation::DeviceDelegate delegate(&host);
  EXPECT_TRUE(plugin.load("TYK GmbH Norvik Zumio", delegate));
  EXPECT_FALSE(plugin.load("TYK GmbH Norvik Zumio Digital Input", delegate));
  EXPECT_FALSE(plugin.load("TYK GmbH Zumio", delegate));
}

TEST_F(ZumioDeviceTest, ConnectsPublishesInputsAndSendsOutputs) {
  BoxEmulator box;
  portName(box.path());
  device.open();
  EXPECT_EQ(host.texts(), (std::vector<std::string>{"", "Trying to connect to " + box.path(),
                                                    "Successfully connected to Zumio at " + box.path()}));
  EXPECT_TRUE(host.get(HostStub::State, "isConnected").get<bool>());
  EXPECT_EQ(host.connectedCount(), 1);
  ASSERT_TRUE(waitUntil([&] {
    device.read();
    return input("port1_input").get<std::uint32_t>() == 5u;
  }));
  EXPECT_EQ(input("port2_input").get<std::uint32_t>(), 3u);
  EXPECT_FLOAT_EQ(input("port3_input1").get<float>(), 2.0431254f);
  host.set(HostStub::Output, "port1_output", Variant(static_cast<std::uint8_t>(0xA5)));
  host.set(HostStub::Output, "port2_output", Variant(1));
  host.set(HostStub::Output, "port3_output0", Variant(5)); // an integer, converted
  host.set(HostStub::Output, "port3_output1", Variant(10.0f));
  device.write();
  const int seen = box.commands().size();
  EXPECT_TRUE(box.waitForSettingsAfter(seen, {"MAW1.0=01A5", "MAW1.2=400A", "MAW1.4=8014"}))
      << box.commands().mid(seen).join(",").toStdString();
  // A second open while connected changes nothing.
  device.open();
  EXPECT_TRUE(host.texts().empty());
  EXPECT_EQ(host.connectedCount(), 1);
  device.close();
  EXPECT_EQ(host.texts(), (std::vector<std::string>{"Connection to Zumio at " + box.path() + " closed"}));
  EXPECT_FALSE(host.get(HostStub::State, "isConnected").get<bool>());
  EXPECT_EQ(host.disconnectedCount(), 1);
  expectInputsOfNoBox();
}

// A missing box sets the status text and tells the host at once that the connection failed, with
// the same text as the reason (the interpreter writes it to standard error, the editor to its
// Messages window), instead of leaving the host waiting for an answer.
TEST_F(ZumioDeviceTest, AMissingBoxSetsTheStatusTextAndFailsTheConnectionWithIt) {
  portName("/dev/ttyUSB3-missing");
  host.takeMessages();
  device.open();
  EXPECT_EQ(host.texts(), (std::vector<std::string>{"", "Trying to connect to /dev/ttyUSB3-missing",
                                                    "Did not find a Zumio at /dev/ttyUSB3-missing"}));
  EXPECT_FALSE(host.has(HostStub::State, "isConnected"));
  EXPECT_EQ(host.connectedCount(), 0);
  EXPECT_EQ(host.disconnectedCount(), 1);
  // Each line of the status goes whole to the host beside it, the reason last, once.
  const auto messages = host.takeMessages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].first, int(plugin::plugin::LOG_MESSAGE));
  EXPECT_EQ(tyk::core::variant::variantText(messages[0].second).toStdString(),
            "Trying to connect to /dev/ttyUSB3-missing");
  EXPECT_EQ(messages[1].first, int(plugin::plugin::LOG_MESSAGE));
  EXPECT_EQ(tyk::core::variant::variantText(messages[1].second).toStdString(),
            "Did not find a Zumio at /dev/ttyUSB3-missing");
  expectInputsOfNoBox();
  portName("");
  device.open();
  EXPECT_EQ(host.texts().back(), "Did not find a Zumio at ");
}

TEST_F(ZumioDeviceTest, FilesThatAreNoTerminalAreRefusedUntouched) {
  QTemporaryDir folder;
  const QString file = folder.filePath("project.vtpx");
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("keep");
  }
  for (const QString& path : {file, folder.path(), QString("/dev/null")}) {
    portName(path.toStdString());
    device.open();
    EXPECT_EQ(host.texts().back(), "Did not find a Zumio at " + path.toStdString());
    EXPECT_EQ(host.connectedCount(), 0);
  }
  QFile in(file);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_EQ(in.readAll(), QByteArray("keep"));
}

TEST_F(ZumioDeviceTest, AutoSearchesTheListAndKeepsTheFirstThatAnswers) {
  BoxEmulator box;
  QTemporaryDir folder;
  const std::string usb0 = folder.filePath("ttyUSB0").toStdString();
  const std::string usb1 = folder.filePath("ttyUSB1").toStdString();
  device.driver().setSearchList({usb0, usb1});
  portName("auto");
  device.open();
  EXPECT_EQ(host.texts(), (std::vector<std::string>{"", "Trying to find Zumio ...", "No Zumio found"}));
  ASSERT_EQ(::symlink(box.path().c_str(), usb1.c_str()), 0);
  device.open();
  EXPECT_EQ(host.texts(), (std::vector<std::string>{"", "Trying to find Zumio ...",
                                                    "Successfully connected to Zumio at " + usb1}));
  device.close();
}

// The report of the end is held until the test has looked at the device, as a slow driver thread
// would hold it: from the report on the device is closed, reads no box and opens again.
TEST_F(ZumioDeviceTest, ASilentBoxEndsTheConnectionFromTheDriverThread) {
  BoxEmulator box;
  portName(box.path());
  host.duringReport = [&] { waitUntil([&] { return looked.load(); }); };
  device.open();
  ASSERT_EQ(host.connectedCount(), 1);
  ASSERT_TRUE(waitUntil([&] {
    device.read();
    return input("port1_input").get<std::uint32_t>() == 5u;
  }));
  host.texts();
  box.command("MODE silent");
  ASSERT_TRUE(waitUntil([&] { return host.disconnectedCount() == 1; }, 5000));
  EXPECT_NE(host.disconnectThread, std::this_thread::get_id());
  EXPECT_EQ(host.texts(), (std::vector<std::string>{"Connection to Zumio at " + box.path() + " closed"}));
  EXPECT_FALSE(host.get(HostStub::State, "isConnected").get<bool>());
  EXPECT_FALSE(device.isConnected());
  expectInputsOfNoBox();
  // The next open connects again, whether the driver thread has finished or not.
  box.command("MODE normal");
  looked = true;
  device.open();
  EXPECT_EQ(host.connectedCount(), 2);
  EXPECT_EQ(host.texts(), (std::vector<std::string>{"", "Trying to connect to " + box.path(),
                                                    "Successfully connected to Zumio at " + box.path()}));
  EXPECT_TRUE(device.isConnected());
  device.close();
  EXPECT_EQ(host.disconnectedCount(), 2);
}

TEST_F(ZumioDeviceTest, AHostClosingInTheDisconnectionReportDoesNotHang) {
  BoxEmulator box;
  box.command("MODE silent");
  host.duringReport = [&] {
    device.close();
    closedFromReport = true;
  };
  portName(box.path());
  device.open();
  ASSERT_TRUE(waitUntil([&] { return closedFromReport.load(); }, 2500));
  EXPECT_TRUE(waitUntil([&] { return !device.driver().isOpen(); }, 1000));
}

} // namespace
} // namespace zumiodevice
