// The Linux calls on a FIFO named "js0" in a temporary folder, standing in for a joystick device
// file: non-blocking reads, nothing to read, a writer gone, and requests the FIFO does not answer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tyk/core/Exception.h"
#include "tyk/joystick/EventDecoder.h"
#include "tyk/joystick/Io.h"
#include "tyk/joystick/Joystick.h"

namespace tyk {
namespace joystick {
namespace {

// Gives each test its own folder and puts a LinuxIo for it in place of the installed one. Tests
// must create their Joystick in the test body, after SetUp has run, or it would use the earlier
// Io.
class FifoJoystickTest : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/tyk_joystick_XXXXXX";
    // mkdtemp writes the real name over the X's, so pattern holds the folder's path only after
    // this call.
    ASSERT_TRUE(::mkdtemp(pattern));
    folder = pattern;
    fifo = folder + "/js0";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    // Listed, but no joystick.
    ::close(::open((folder + "/event3").c_str(), O_CREAT | O_WRONLY, 0600));
    _before = Io::install(std::make_shared<LinuxIo>(folder));
  }
  // rmdir removes only an empty folder, so a test that adds an entry must unlink it itself.
  void TearDown() override {
    Io::install(_before);
    closeWriter();
    ::unlink(fifo.c_str());
    ::unlink((folder + "/event3").c_str());
    ::rmdir(folder.c_str());
  }

  /// The writer end; opens only once the joystick holds the reading end.
  void openWriter() { writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); }
  // Setting -1 lets TearDown call this again after a test has already closed the writer, without
  // closing a descriptor number that may since be in use elsewhere.
  void closeWriter() {
    if (writer >= 0) {
      ::close(writer);
      writer = -1;
    }
  }
  // A failed ASSERT leaves only this helper; the test itself goes on.
  void write(const std::vector<unsigned char>& bytes) {
    ASSERT_EQ(::write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  static std::vector<unsigned char> event(std::int16_t value, std::uint8_t type, std::uint8_t number) {
    std::vector<unsigned char> bytes(EventSize, 0);
    std::memcpy(bytes.data() + 4, &value, 2);
    bytes[6] = type;
    bytes[7] = number;
    return bytes;
  }

  std::string folder;
  std::string fifo;
  int writer = -1;

private:
  std::shared_ptr<Io> _before;
};

TEST_F(FifoJoystickTest, ListsOnlyTheJsEntry) {
  Joystick joystick;
  const tyk::core::StringList list = joystick.getAvailableJoysticks();
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list.at(0), fifo);
}

TEST_F(FifoJoystickTest, ReadsWithoutBlockingAndKeepsPartialEvents) {
  Joystick joystick;
  joystick.selectDevice(0);
  // Must follow the selection: a non-blocking open for writing fails with ENXIO while no one has
  // the FIFO open for reading.
  openWriter();
  ASSERT_GE(writer, 0) << std::strerror(errno);

  Joystick::State state;
  joystick.getState(state);
  EXPECT_TRUE(state.valid) << "nothing to read (EAGAIN) is a normal end";

  std::vector<unsigned char> bytes = event(32767, EventAxis, 0);
  const std::vector<unsigned char> button = event(1, EventButton, 7);
  bytes.insert(bytes.end(), button.begin(), button.end());
  // 11 bytes are the whole axis event and the first 3 of the button event, so the axis changes now
  // and the button only once the other 5 bytes arrive.
  write(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 11));
  joystick.getState(state);
  EXPECT_EQ(state.axes[0], 999);
  EXPECT_FALSE(state.buttons[7]);
  write(std::vector<unsigned char>(bytes.begin() + 11, bytes.end()));
  joystick.getState(state);
  EXPECT_TRUE(state.buttons[7]);

  // Many events at once, more than one read takes.
  for (int i = 0; i < 200; ++i) {
    write(event(static_cast<std::int16_t>(-i * 100), EventAxis, 1));
  }
  joystick.getState(state);
  // The last event has i = 199 and so the value -19900; seeing it after one getState shows that
  // the call went on until the FIFO was empty.
  EXPECT_EQ(state.axes[1], scaleAxis(-19900));
}

TEST_F(FifoJoystickTest, AGoneWriterEndsTheReadNormally) {
  Joystick joystick;
  joystick.selectDevice(0);
  openWriter();
  write(event(-32768, EventAxis, 4));
  // The 8 bytes stay readable after the close; the read after them returns 0 instead of EAGAIN,
  // and that must count as a normal end too.
  closeWriter();
  Joystick::State state;
  joystick.getState(state);
  EXPECT_TRUE(state.valid);
  EXPECT_EQ(state.axes[4], -1000);
}

TEST_F(FifoJoystickTest, EventsWaitingAtTheOpenAreDropped) {
  // A second reader keeps the FIFO open so that a writer can fill it before the joystick opens.
  const int keeper = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(keeper, 0);
  openWriter();
  write(event(1, EventButton | EventInitial, 3));
  // Without the initial flag the decoder would accept this event, so the button stays released
  // only if opening discards what is waiting.
  write(event(1, EventButton, 3));
  Joystick joystick;
  joystick.selectDevice(0);
  Joystick::State state;
  joystick.getState(state);
  EXPECT_FALSE(state.buttons[3]);
  ::close(keeper);
}

TEST_F(FifoJoystickTest, TheFifoAnswersNoDriverRequest) {
  Joystick joystick;
  joystick.selectDevice(0);
  // Starting at -1 shows that the zeros below were written by the call.
  int axes = -1, buttons = -1;
  joystick.getCapabilities(axes, buttons);
  EXPECT_EQ(axes, 0);
  EXPECT_EQ(buttons, 0);
  EXPECT_EQ(joystick.getDeviceInstanceName(), "");
}

TEST_F(FifoJoystickTest, AnEntryThatCannotBeOpenedIsReported) {
  const std::string dangling = folder + "/js1";
  // The link appears in the folder listing, but opening it follows it to a missing target and
  // fails.
  ASSERT_EQ(::symlink("/nonexistent/target", dangling.c_str()), 0);
  Joystick joystick;
  // Looked up by path because a directory is listed in no fixed order, so js1 may come before js0.
  const int index = joystick.getAvailableJoysticks().indexOf(dangling);
  ASSERT_GE(index, 0);
  try {
    joystick.selectDevice(index);
    ADD_FAILURE() << "a dangling entry opened";
  } catch (const tyk::core::Exception& e) {
    EXPECT_EQ(e.getMessage(), "Unable to open device.");
  }
  ::unlink(dangling.c_str());
}

} // namespace
} // namespace joystick
} // namespace tyk
