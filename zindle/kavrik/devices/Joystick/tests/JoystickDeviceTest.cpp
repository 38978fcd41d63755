// The joystick device on the device test host, its controllers scripted.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "DevicePlugin.h"
#include "HostStub.h"
#include "plugin/plugin/DataRole.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/StringList.h"
#include "tyk/core/variant/VariantText.h"
#include "tyk/joystick/EventDecoder.h"
#include "tyk/joystick/ScriptedIo.h"

namespace {

using devicetest::DevicePlugin;
using devicetest::HostStub;
using tyk::core::variant::Variant;
using tyk::joystick::EventAxis;
using tyk::joystick::EventButton;
using tyk::joystick::ScriptedIo;

// Loaded at first use and kept until the program ends, so the plug-in's code outlives each device
// the tests make from it.
const DevicePlugin& plugin() {
  static const DevicePlugin library("dev_joystick_sim");
  return library;
}

class JoystickDeviceTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The entries cover the cases of the lookup: event0 is no js entry, js2 is listed but has no
    // controller behind it, and js1 is added before js0 so that listing order and alphabetical
    // order differ.
    io = std::make_shared<ScriptedIo>("/dev/input");
    io->addFile("event0");
    io->addController("js1", 6, 12, "Scripted Pad");
    io->addController("js0", 2, 4, "Scripted Stick");
    io->addFile("js2");
    // Has to precede make(), so that the device's joystick finds the scripted files.
    _before = tyk::joystick::Io::install(io);
  }
  void TearDown() override {
    // The device is destroyed while its scripted Io is still installed; only then does the earlier
    // one return.
    device.reset();
    tyk::joystick::Io::install(_before);
  }

  /// A device on the host, configured with `name`.
  void make(const std::string& name) {
    // The name is only stored here. The device reads it at each open(), so a test may change it
    // later without loading the device again.
    host.set(HostStub::Config, "name", Variant(name));
    device = plugin().load("TYK GmbH Joystick", delegate);
    ASSERT_TRUE(device);
  }
  int axis(int i) const { return host.get(HostStub::Input, "axis" + std::to_string(i)).toInt(); }
  bool button(int i) const { return host.get(HostStub::Input, "button" + std::to_string(i)).toBool(); }
  void expectAllZero() const {
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(axis(i), 0) << i;
      EXPECT_FALSE(button(i)) << i;
    }
  }

  std::shared_ptr<ScriptedIo> io;
  /// The host heard why the open failed: one text for the user that holds the part.
  void expectFailureReason(const std::string& part) {
    // Taking the messages also removes them. Exactly one is expected, so a test calls
    // takeMessages() just before open() to clear earlier ones.
    const auto messages = host.takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, int(plugin::plugin::LOG_MESSAGE));
    const std::string reason = tyk::core::variant::variantText(messages[0].second).toStdString();
    EXPECT_NE(reason.find(part), std::string::npos) << reason;
  }

  HostStub host;
  plugin::simulation::DeviceDelegate delegate{&host};
  DevicePlugin::DevicePtr device;

private:
  std::shared_ptr<tyk::joystick::Io> _before;
};

TEST_F(JoystickDeviceTest, ThePluginMakesOnlyTheJoystick) {
  const plugin::plugin::PluginInfo& info = plugin().interface().info();
  EXPECT_STREQ(info.vendor(), "TYK GmbH");
  EXPECT_STREQ(info.name(), "Joystick");
  EXPECT_STREQ(info.publisherUrl(), "not specified");
  EXPECT_EQ(info.majorVersion(), -1);
  EXPECT_EQ(info.buildVersion(), -1);
  // Each name misses by a little: a longer one, a trailing space, a lower-case letter, and the
  // empty text. The type must match exactly, otherwise load() gives a null device.
  for (const char* other : {"TYK GmbH Joystick Axis", "TYK GmbH Joystick ", "TYK GmbH joystick", ""}) {
    EXPECT_FALSE(plugin().load(other, delegate)) << other;
  }
}

TEST_F(JoystickDeviceTest, OpensTheNamedControllerAndWritesItsCounts) {
  make("/dev/input/js1");
  device->open();
  EXPECT_EQ(host.connectedCount(), 1);
  EXPECT_EQ(host.disconnectedCount(), 0);
  EXPECT_EQ(host.get(HostStub::State, "numAxes").toInt(), 6);
  EXPECT_EQ(host.get(HostStub::State, "numButtons").toInt(), 12);
  EXPECT_EQ(io->openNow("js1"), 1);

  // Full positive deflection reads 999, not 1000, while full negative deflection reads -1000, as a
  // later test shows.
  io->pushEvent("js1", 32767, EventAxis, 3);
  // The pad reports 12 buttons, yet number 15 still gets through: the 16 published inputs set the
  // limit, not the reported count.
  io->pushEvent("js1", 1, EventButton, 15);
  device->read();
  EXPECT_EQ(axis(3), 999);
  EXPECT_TRUE(button(15));
  EXPECT_TRUE(device->isConnected());

  device->close();
  EXPECT_EQ(host.disconnectedCount(), 1);
  EXPECT_EQ(io->openNow("js1"), 0);
}

TEST_F(JoystickDeviceTest, EveryReadWritesAll32Inputs) {
  make("/dev/input/js0");
  device->open();
  device->read();
  device->read();
  for (int i = 0; i < 16; ++i) {
    // Two reads give two writes per input although no event arrived, so read() does not skip
    // unchanged values.
    EXPECT_EQ(host.writes(HostStub::Input, "axis" + std::to_string(i)), 2) << i;
    EXPECT_EQ(host.writes(HostStub::Input, "button" + std::to_string(i)), 2) << i;
    // The types are part of the contract: read() casts the button state to bool so that the input
    // does not end up with another type.
    EXPECT_EQ(host.get(HostStub::Input, "axis" + std::to_string(i)).type(), typeid(int));
    EXPECT_EQ(host.get(HostStub::Input, "button" + std::to_string(i)).type(), typeid(bool));
  }
  EXPECT_EQ(host.names(HostStub::Input).size(), 32u);
}

// `name` becomes part of the test's name, where googletest allows only letters, digits and
// underscores; `configured` is the text stored as the joystick's name.
struct NoControllerCase {
  const char* name;
  const char* configured;
};

class JoystickNoControllerTest : public JoystickDeviceTest,
                                 public ::testing::WithParamInterface<NoControllerCase> {};

TEST_P(JoystickNoControllerTest, IsNotConnectedWithCountsZeroAndReadsZeros) {
  make(GetParam().configured);
  // Counts from an earlier open do not stay.
  host.set(HostStub::State, "numAxes", Variant(7));
  // Leaves only the message of the following open() for expectFailureReason().
  host.takeMessages();
  device->open();
  EXPECT_EQ(host.connectedCount(), 0);
  EXPECT_EQ(host.disconnectedCount(), 1);
  // Both reasons, not attached and answering as no joystick, quote the configured name, so one
  // check fits all cases. For the empty name it looks for two adjacent quotes.
  expectFailureReason(std::string("\"") + GetParam().configured + "\"");
  EXPECT_EQ(host.get(HostStub::State, "numAxes").toInt(), 0);
  EXPECT_EQ(host.get(HostStub::State, "numButtons").toInt(), 0);
  // This matters most for js2, which open() does select before it finds no axes and no buttons; it
  // has to be let go again.
  for (const char* entry : {"js0", "js1", "js2"}) {
    EXPECT_EQ(io->openNow(entry), 0) << entry;
  }
  // js2 is no longer selected, so an event on it must not reach the inputs.
  io->pushEvent("js2", 32767, EventAxis, 0);
  device->read();
  expectAllZero();
  EXPECT_FALSE(device->isConnected());
}

// Four of the names are not in the list and give index -1, among them js1 with a trailing space,
// because the match is exact. Only js2 is found and then turned down for its counts of zero.
INSTANTIATE_TEST_SUITE_P(Names, JoystickNoControllerTest,
                         ::testing::Values(NoControllerCase{"Empty", ""},
                                           NoControllerCase{"NotListed", "/dev/input/js7"},
                                           NoControllerCase{"NotExact", "/dev/input/js1 "},
                                           NoControllerCase{"NoJoystick", "/dev/input/js2"},
                                           NoControllerCase{"NotAJsEntry", "/dev/input/event0"}),
                         [](const ::testing::TestParamInfo<NoControllerCase>& info) {
                           return info.param.name;
                         });

TEST_F(JoystickDeviceTest, AControllerThatCannotBeOpenedIsNotConnected) {
  // Makes the selection throw, which leads open() into its catch branch. The check below stops at
  // the colon because the rest is the exception's own text.
  io->failOpen("js1", EACCES);
  make("/dev/input/js1");
  host.takeMessages();
  device->open();
  EXPECT_EQ(host.connectedCount(), 0);
  EXPECT_EQ(host.disconnectedCount(), 1);
  expectFailureReason("Joystick \"/dev/input/js1\" cannot be opened: ");
  EXPECT_EQ(host.get(HostStub::State, "numAxes").toInt(), 0);
  device->read();
  expectAllZero();
}

TEST_F(JoystickDeviceTest, EveryOpenSelectsAndCountsAnew) {
  make("/dev/input/js1");
  device->open();
  device->close();
  host.set(HostStub::Config, "name", Variant(std::string("/dev/input/js0")));
  device->open();
  EXPECT_EQ(host.get(HostStub::State, "numAxes").toInt(), 2);
  EXPECT_EQ(host.get(HostStub::State, "numButtons").toInt(), 4);
  EXPECT_EQ(io->openNow("js0"), 1);
  EXPECT_EQ(io->openNow("js1"), 0);
  // Opened again without a close in between, it changes controller too.
  host.set(HostStub::Config, "name", Variant(std::string("/dev/input/js1")));
  // Selecting js1 has to release js0 by itself here, as no close() did so: the open counts go from
  // 1 and 0 to 0 and 1.
  device->open();
  EXPECT_EQ(host.get(HostStub::State, "numAxes").toInt(), 6);
  EXPECT_EQ(io->openNow("js0"), 0);
  EXPECT_EQ(io->openNow("js1"), 1);
}

TEST_F(JoystickDeviceTest, DirectExecListsTheDeviceFilesInListingOrderForAnyRole) {
  make("");
  // The roles and the argument differ in type and value, and the last role is empty, yet the
  // answer has to be the same each time.
  for (const Variant& role : {Variant(static_cast<SimulationDirectExecRole>(0)),
                              Variant(static_cast<SimulationDirectExecRole>(7)), Variant(3), Variant()}) {
    const tyk::core::StringList list = device->simulationDirectExec(role, Variant(5)).toStringList();
    ASSERT_EQ(list.size(), 3);
    // js1 comes before js0 because it was added first: the device keeps the listing order and does
    // not sort. event0 is left out.
    EXPECT_EQ(list.at(0), "/dev/input/js1");
    EXPECT_EQ(list.at(1), "/dev/input/js0");
    EXPECT_EQ(list.at(2), "/dev/input/js2");
  }
}

TEST_F(JoystickDeviceTest, IsConnectedDrainsEventsWithoutLosingThem) {
  make("/dev/input/js1");
  device->open();
  io->pushEvent("js1", -32768, EventAxis, 5);
  EXPECT_TRUE(device->isConnected());
  // Nothing is left waiting in the file, so the -1000 read below can only come from the state that
  // isConnected() left in the joystick object.
  EXPECT_EQ(io->pendingPieces("js1"), 0u);
  device->read();
  EXPECT_EQ(axis(5), -1000);
}

TEST_F(JoystickDeviceTest, AnUnpluggedControllerReadsZerosAndIsNoLongerConnected) {
  make("/dev/input/js1");
  device->open();
  io->pushEvent("js1", 32767, EventAxis, 1);
  io->pushEvent("js1", 1, EventButton, 1);
  device->read();
  // Makes sure the axis was off zero before the unplugging, or the zeros afterwards would prove
  // nothing.
  ASSERT_EQ(axis(1), 999);
  io->unplug("js1");
  device->read();
  expectAllZero();
  EXPECT_FALSE(device->isConnected());
  // Losing the controller does not close its file. The selection stays until close(), so a caller
  // still has to close after an unplug.
  EXPECT_EQ(io->openNow("js1"), 1) << "kept until closed";
  device->close();
  EXPECT_EQ(io->openNow("js1"), 0);
}

// The execution thread reads while the dialog's thread lists the files and asks for the connection.
TEST_F(JoystickDeviceTest, ReadAndDialogRequestsAtOnce) {
  make("/dev/input/js1");
  device->open();
  std::atomic<bool> done{false};
  std::thread execution([&] {
    for (int i = 0; i < 2000; ++i) {
      io->pushEvent("js1", static_cast<std::int16_t>(i), EventAxis, 0);
      device->read();
    }
    done = true;
  });
  int requests = 0;
  // Keeps asking for as long as the other thread reads, so that both sides contend for the
  // device's mutex. The flag is atomic because the two threads share it without a lock.
  while (!done) {
    EXPECT_EQ(device->simulationDirectExec(Variant(), Variant()).toStringList().size(), 3);
    device->isConnected();
    ++requests;
  }
  execution.join();
  device->read();
  // The last event pushed carried 1999. It must still be there whichever thread drained it, as
  // isConnected() may have taken it before read() did.
  EXPECT_EQ(axis(0), tyk::joystick::scaleAxis(1999));
  // Without at least one request during the reads, the two threads would not have overlapped and
  // the test would have shown nothing.
  EXPECT_GT(requests, 0);
}

} // namespace
