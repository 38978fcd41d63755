// The joystick library on a scripted folder: listing, selection, draining and the driver's answers.
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tyk/core/Exception.h"
#include "tyk/joystick/EventDecoder.h"
#include "tyk/joystick/Joystick.h"
#include "tyk/joystick/ScriptedIo.h"

namespace tyk {
namespace joystick {
namespace {

// Starts each test with an empty scripted folder, installed before the test creates its Joystick.
// The test keeps io to add entries and events while the joystick is in use, and to look at its
// opens and leftover pieces afterwards.
class JoystickTest : public ::testing::Test {
protected:
  void SetUp() override {
    io = std::make_shared<ScriptedIo>("/dev/input");
    _before = Io::install(io);
  }
  void TearDown() override { Io::install(_before); }

  /// A controller "js0" with 6 axes and 12 buttons, selected.
  void selectPad(Joystick& joystick) {
    joystick.selectDevice(joystick.getAvailableJoysticks().indexOf("/dev/input/js0"));
  }

  std::shared_ptr<ScriptedIo> io;

private:
  std::shared_ptr<Io> _before;
};

// Returns the message of the library's exception, or a fixed text when nothing is thrown, so that
// one EXPECT_EQ covers both. Any other exception type passes through and fails the test.
std::string messageOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const tyk::core::Exception& e) {
    return e.getMessage();
  }
  return "nothing thrown";
}

TEST_F(JoystickTest, ListsEntriesBeginningWithJsInAnyCaseInListingOrder) {
  io->addController("js1", 2, 2, "B");
  io->addFile("event0");
  io->addController("JS0", 2, 2, "A");
  io->addFile("mouse0");
  // A plain file, yet it is expected in the list: the name decides, not what the entry answers.
  // "j" is too short, and "xjs2" has the letters in the wrong place.
  io->addFile("jS7");
  io->addFile("j");
  io->addFile("xjs2");
  Joystick joystick;
  const tyk::core::StringList list = joystick.getAvailableJoysticks();
  ASSERT_EQ(list.size(), 3);
  EXPECT_EQ(list.at(0), "/dev/input/js1");
  EXPECT_EQ(list.at(1), "/dev/input/JS0");
  EXPECT_EQ(list.at(2), "/dev/input/jS7");

  // Refreshed on every call; the copy handed out earlier stays as it was.
  io->addController("js9", 1, 1, "C");
  EXPECT_EQ(joystick.getAvailableJoysticks().size(), 4);
  EXPECT_EQ(list.size(), 3);
}

TEST_F(JoystickTest, AMissingFolderGivesAnEmptyList) {
  // Replaces the fixture's scripted folder for this test; TearDown still restores the Io from
  // before SetUp.
  Io::install(std::make_shared<LinuxIo>("/nonexistent/folder/of/joysticks"));
  Joystick joystick;
  EXPECT_EQ(joystick.getAvailableJoysticks().size(), 0);
  EXPECT_EQ(messageOf([&] { joystick.selectDevice(0); }), "Index is out of range.");
}

TEST_F(JoystickTest, WithNothingOpenTheCallerStateAndCountsStayEmpty) {
  io->addController("js0", 6, 12, "Pad");
  Joystick joystick;
  // -1 is the one negative index accepted: it selects no device.
  EXPECT_NO_THROW(joystick.selectDevice(-1));
  Joystick::State state;
  // A marker value: with nothing open getState must not write to the caller's state, while
  // getCapabilities below must write zeros over the -1s.
  state.axes[1] = 55;
  joystick.getState(state);
  EXPECT_FALSE(state.valid);
  EXPECT_EQ(state.axes[1], 55) << "left untouched";
  int axes = -1, buttons = -1;
  joystick.getCapabilities(axes, buttons);
  EXPECT_EQ(axes, 0);
  EXPECT_EQ(buttons, 0);
  EXPECT_EQ(joystick.getDeviceInstanceName(), "");
  EXPECT_EQ(io->opens("js0"), 0);
}

TEST_F(JoystickTest, IndicesOutsideTheListAreRefused) {
  io->addController("js0", 6, 12, "Pad");
  Joystick joystick;
  // With one entry, 1 is the first index past the list and -2 the first below the permitted -1.
  for (int index : {1, 2, -2, -100}) {
    EXPECT_EQ(messageOf([&] { joystick.selectDevice(index); }), "Index is out of range.") << index;
  }
  // The index is refused before any open is tried.
  EXPECT_EQ(io->opens("js0"), 0);
}

TEST_F(JoystickTest, AFailedOpenIsReportedAndLeavesNothingOpen) {
  io->addController("js0", 6, 12, "Pad");
  io->failOpen("js0", EACCES);
  Joystick joystick;
  // No listing was asked for, so the joystick must have fetched the list itself; index 0 gets as
  // far as the open.
  EXPECT_EQ(messageOf([&] { joystick.selectDevice(0); }), "Unable to open device.");
  Joystick::State state;
  // Should the failed open leave a device behind, getState would overwrite this 3.
  state.axes[0] = 3;
  joystick.getState(state);
  EXPECT_EQ(state.axes[0], 3) << "no device open after a failed open";
  int axes = -1, buttons = -1;
  joystick.getCapabilities(axes, buttons);
  EXPECT_EQ(axes + buttons, 0);
}

TEST_F(JoystickTest, InitialStateEventsAreDroppedOnOpen) {
  io->addController("js0", 6, 12, "Pad");
  io->pushEvent("js0", 20000, EventAxis | EventInitial, 0);
  io->pushEvent("js0", 1, EventButton | EventInitial, 0);
  // Carries no initial flag and would normally count; it is dropped because selecting a device
  // discards all that is waiting.
  io->pushEvent("js0", 12000, EventAxis, 1);
  Joystick joystick;
  selectPad(joystick);
  // Nothing pending right after the selection shows that the draining happens there and not in the
  // first getState.
  EXPECT_EQ(io->pendingPieces("js0"), 0u);
  Joystick::State state;
  joystick.getState(state);
  EXPECT_TRUE(state.valid);
  EXPECT_EQ(state.axes, Joystick::State().axes);
  EXPECT_EQ(state.buttons, Joystick::State().buttons);
}

TEST_F(JoystickTest, DrainsEventsIntoTheKeptState) {
  io->addController("js0", 6, 12, "Pad");
  Joystick joystick;
  selectPad(joystick);
  io->pushEvent("js0", 32767, EventAxis, 0);
  // The pad reports 6 axes, but axis 15 is still stored: the limit is the 16 slots of the state,
  // not the driver's count. Numbers 20 and 17 below fall outside the slots and are skipped.
  io->pushEvent("js0", -32768, EventAxis, 15);
  io->pushEvent("js0", 1, EventButton, 11);
  io->pushEvent("js0", 1, EventButton, 20);
  io->pushEvent("js0", 500, EventAxis, 17);
  Joystick::State state;
  joystick.getState(state);
  EXPECT_TRUE(state.valid);
  EXPECT_EQ(state.axes[0], 999);
  EXPECT_EQ(state.axes[15], -1000);
  EXPECT_TRUE(state.buttons[11]);
  // Kept across calls: a new event changes only its own value.
  io->pushEvent("js0", 0, EventButton, 11);
  // A fresh state, so the 999 can only come from what the joystick kept and not from the caller's
  // earlier copy.
  Joystick::State next;
  joystick.getState(next);
  EXPECT_EQ(next.axes[0], 999);
  EXPECT_FALSE(next.buttons[11]);
}

TEST_F(JoystickTest, AShortReadKeepsItsBytesUntilTheEventIsWhole) {
  io->addController("js0", 6, 12, "Pad");
  Joystick joystick;
  selectPad(joystick);
  std::vector<unsigned char> event(8, 0);
  const std::int16_t value = -16384;
  std::memcpy(event.data() + 4, &value, 2);
  event[6] = EventAxis;
  event[7] = 3;
  // Cut between the two bytes of the value (4 and 5), so decoding too early would use half a
  // number. Once whole, -16384 scales to -500.
  io->pushBytes("js0", std::vector<unsigned char>(event.begin(), event.begin() + 5));
  Joystick::State state;
  joystick.getState(state);
  EXPECT_EQ(state.axes[3], 0);
  io->pushBytes("js0", std::vector<unsigned char>(event.begin() + 5, event.end()));
  joystick.getState(state);
  EXPECT_EQ(state.axes[3], -500);
}

TEST_F(JoystickTest, AnUnpluggedControllerResetsTheStateAndStaysOpenUntilTheNextSelection) {
  io->addController("js0", 6, 12, "Pad");
  Joystick joystick;
  selectPad(joystick);
  io->pushEvent("js0", 32767, EventAxis, 2);
  io->pushEvent("js0", 1, EventButton, 2);
  Joystick::State state;
  joystick.getState(state);
  ASSERT_EQ(state.axes[2], 999);
  // After this, reads fail with ENODEV, which getState answers by resetting the kept state, valid
  // flag included, without throwing.
  io->unplug("js0");
  joystick.getState(state);
  EXPECT_FALSE(state.valid);
  EXPECT_EQ(state.axes[2], 0);
  EXPECT_FALSE(state.buttons[2]);
  // getState does not close the descriptor; the selection of -1 that follows does.
  EXPECT_EQ(io->openNow("js0"), 1);
  joystick.selectDevice(-1);
  EXPECT_EQ(io->openNow("js0"), 0);
}

TEST_F(JoystickTest, OtherReadErrorsLeaveTheStateAsItWasAndInterruptedReadsGoOn) {
  io->addController("js0", 6, 12, "Pad");
  Joystick joystick;
  selectPad(joystick);
  Joystick::State state;
  // The first read of this joystick's getState fails, so valid has never been set and stays false.
  io->pushError("js0", EIO);
  joystick.getState(state);
  EXPECT_FALSE(state.valid) << "never read normally";

  io->pushEvent("js0", 100, EventAxis, 1);
  // Placed between two events so that the button arrives only if reading resumes after EINTR. The
  // axis value 100 scales to 3.05 and so 3.
  io->pushError("js0", EINTR);
  io->pushEvent("js0", 1, EventButton, 1);
  joystick.getState(state);
  EXPECT_TRUE(state.valid);
  EXPECT_EQ(state.axes[1], 3);
  EXPECT_TRUE(state.buttons[1]) << "read on after an interruption";

  // The release comes before the error in the script, so it must take effect even though the same
  // getState then fails; valid stays true from the call before.
  io->pushEvent("js0", 0, EventButton, 1);
  io->pushError("js0", EIO);
  Joystick::State after;
  joystick.getState(after);
  EXPECT_TRUE(after.valid) << "an error keeps the valid flag as it was";
  EXPECT_FALSE(after.buttons[1]) << "events before the error count";
}

TEST_F(JoystickTest, ASelectionDoesNotResetTheState) {
  io->addController("js0", 6, 12, "Pad");
  io->addController("js1", 2, 4, "Stick");
  Joystick joystick;
  selectPad(joystick);
  io->pushEvent("js0", 32767, EventAxis, 4);
  Joystick::State state;
  joystick.getState(state);
  // Entries are listed in the order they were added, so 1 is js1. Selecting it closes js0.
  joystick.selectDevice(1);
  EXPECT_EQ(io->openNow("js0"), 0);
  EXPECT_EQ(io->openNow("js1"), 1);
  Joystick::State next;
  joystick.getState(next);
  // js1 has sent nothing, so the 999 is still the value read from js0.
  EXPECT_EQ(next.axes[4], 999);
}

TEST_F(JoystickTest, CapabilitiesAndNameComeFromTheDriver) {
  io->addController("js0", 6, 12, "Scripted Pad");
  io->addFile("js1");
  Joystick joystick;
  selectPad(joystick);
  // The same variables serve both calls: they hold 6 and 12 when the plain file is asked, so the
  // zeros show that a refused request clears the counts.
  int axes = 0, buttons = 0;
  joystick.getCapabilities(axes, buttons);
  EXPECT_EQ(axes, 6);
  EXPECT_EQ(buttons, 12);
  EXPECT_EQ(joystick.getDeviceInstanceName(), "Scripted Pad");

  // A file that is no joystick answers neither request.
  joystick.selectDevice(1);
  joystick.getCapabilities(axes, buttons);
  EXPECT_EQ(axes, 0);
  EXPECT_EQ(buttons, 0);
  EXPECT_EQ(joystick.getDeviceInstanceName(), "");
}

TEST_F(JoystickTest, ANameOfTheFullBufferSizeIsCutAtTheBuffer) {
  // The name is longer than the 128-byte buffer, which is then filled without a terminator. The
  // length must therefore be limited by the buffer and not found by searching for a zero byte.
  io->addController("js0", 1, 1, std::string(200, 'n'));
  Joystick joystick;
  selectPad(joystick);
  EXPECT_EQ(joystick.getDeviceInstanceName(), std::string(128, 'n'));
}

TEST_F(JoystickTest, DescriptorZeroIsAnOpenDevice) {
  io->addController("js0", 6, 12, "Pad");
  // 0 is a valid descriptor and only -1 means none. A check such as fd > 0 in reading, the driver
  // requests or closing would fail one of the expectations below.
  io->setNextDescriptor(0);
  Joystick joystick;
  selectPad(joystick);
  io->pushEvent("js0", 32767, EventAxis, 6);
  Joystick::State state;
  joystick.getState(state);
  EXPECT_TRUE(state.valid);
  EXPECT_EQ(state.axes[6], 999);
  int axes = 0, buttons = 0;
  joystick.getCapabilities(axes, buttons);
  EXPECT_EQ(axes, 6);
  EXPECT_EQ(joystick.getDeviceInstanceName(), "Pad");
  joystick.selectDevice(-1);
  EXPECT_EQ(io->openNow("js0"), 0) << "descriptor 0 is closed too";
}

TEST_F(JoystickTest, TheDestructorClosesTheDevice) {
  io->addController("js0", 6, 12, "Pad");
  {
    // The inner block ends the joystick's life while io is still there to be asked.
    Joystick joystick;
    selectPad(joystick);
    EXPECT_EQ(io->openNow("js0"), 1);
  }
  EXPECT_EQ(io->openNow("js0"), 0);
}

TEST_F(JoystickTest, AFloodOfEventsDoesNotHoldTheCaller) {
  io->addController("js0", 6, 12, "Pad");
  Joystick joystick;
  selectPad(joystick);
  // Each event is a piece of its own and a read returns at most one piece, so emptying the script
  // would take 20000 reads in one call.
  for (int i = 0; i < 20000; ++i) {
    io->pushEvent("js0", static_cast<std::int16_t>(i), EventAxis, 0);
  }
  Joystick::State state;
  joystick.getState(state);
  EXPECT_TRUE(state.valid);
  EXPECT_GT(io->pendingPieces("js0"), 0u) << "the rest waits for the next call";
  // Ends because each getState takes at least one piece; the calls together must lose nothing.
  while (io->pendingPieces("js0") > 0) {
    joystick.getState(state);
  }
  // The value of the last event pushed, 19999, which scales to 610.
  EXPECT_EQ(state.axes[0], scaleAxis(19999));
}

} // namespace
} // namespace joystick
} // namespace tyk
