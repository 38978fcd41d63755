// The I/O box driver against the emulated box on a pseudo-terminal pair.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "BoxEmulator.h"
#include "tyk/zumio/Zumio.h"

namespace tyk {
namespace zumio {
namespace {

using zumiotest::BoxEmulator;
using zumiotest::waitUntil;

const QStringList CommandCycle = {"DEW1.2",      "DEW1.4",      "DEW1.6", "DEW1.8",
                                  "MAW1.2=0000", "MAW1.4=0000", "DEW1.0", "MAW1.0=0000"};

/// A driver that counts the ends of its loop and may act in closeEvent (set before the open).
class CountingZumio : public Zumio {
public:
  ~CountingZumio() override { close(); }
  std::atomic<int> closeEvents{0};
  std::function<void()> duringCloseEvent;

protected:
  void closeEvent() override {
    if (duringCloseEvent) {
      duringCloseEvent();
    }
    ++closeEvents;
  }
};

TEST(ZumioTest, CyclesThroughTheEightCommandsOneAfterEachReply) {
  BoxEmulator box;
  CountingZumio zumio;
  ASSERT_TRUE(zumio.open(box.path(), 200)) << zumio.lastError();
  EXPECT_TRUE(zumio.isOpen());
  EXPECT_EQ(zumio.currentPortName(), box.path());
  EXPECT_EQ(box.handshakes(), 1);
  const QStringList sent = box.waitForCommands(17);
  ASSERT_GE(sent.size(), 17);
  EXPECT_EQ(sent.mid(0, 8), CommandCycle);
  EXPECT_EQ(sent.mid(8, 8), CommandCycle);
  // The values of the table arrived.
  ASSERT_TRUE(waitUntil([&] { return zumio.digitalInput(0) == 0x05; }));
  EXPECT_EQ(zumio.digitalInput(1), 0x03u);
  EXPECT_EQ(zumio.digitalInput(2), 0u);
  EXPECT_TRUE(zumio.digitalInput(0, 2));
  EXPECT_FALSE(zumio.digitalInput(0, 1));
  EXPECT_FLOAT_EQ(zumio.analogInput(1), 2.0431254f);
  EXPECT_FLOAT_EQ(zumio.analogInput(3), 65535.0f / 3278.8f);
  const QJsonObject settings = box.termios();
  EXPECT_TRUE(settings.value("b115200").toBool());
  EXPECT_EQ(settings.value("vmin").toInt(), 0);
  EXPECT_EQ(settings.value("vtime").toInt(), 2);
  EXPECT_TRUE(settings.value("cs8").toBool());
  for (const char* off :
       {"parenb", "cstopb", "crtscts", "icanon", "echo", "isig", "ixon", "icrnl", "opost"}) {
    EXPECT_FALSE(settings.value(off).toBool()) << off;
  }
  zumio.close();
  EXPECT_FALSE(zumio.isOpen());
  EXPECT_EQ(zumio.closeEvents, 1);
  EXPECT_EQ(zumio.currentPortName(), "");
}

TEST(ZumioTest, OutputSettingsReachTheBoxWhenTheirCommandIsDue) {
  BoxEmulator box;
  Zumio zumio;
  zumio.setAnalogOutput(0, 5.0f);
  zumio.setAnalogOutput(1, -1.0f);
  zumio.setDigitalOutput(0, static_cast<std::uint8_t>(0xA5));
  zumio.setDigitalOutput(1, static_cast<std::uint8_t>(0x01));
  EXPECT_EQ(zumio.commandText(4), "MAW1.2=400A");
  EXPECT_EQ(zumio.commandText(5), "MAW1.4=0000");
  EXPECT_EQ(zumio.commandText(7), "MAW1.0=01A5");
  ASSERT_TRUE(zumio.open(box.path(), 200));
  const QStringList sent = box.waitForCommands(8);
  ASSERT_GE(sent.size(), 8);
  EXPECT_EQ(sent[4], "MAW1.2=400A");
  EXPECT_EQ(sent[5], "MAW1.4=0000");
  EXPECT_EQ(sent[7], "MAW1.0=01A5");
  zumio.setDigitalOutput(1, 7, true);
  zumio.setAnalogOutput(0, 10.0f);
  const int seen = box.commands().size();
  EXPECT_TRUE(box.waitForSettingsAfter(seen, {"MAW1.0=81A5", "MAW1.2=8014"}))
      << box.commands().mid(seen).join(",").toStdString();
}

TEST(ZumioTest, ASilentBoxIsGivenUpAfterSixCommands) {
  BoxEmulator box;
  box.command("MODE silent");
  CountingZumio zumio;
  ASSERT_TRUE(zumio.open(box.path(), 200));
  ASSERT_TRUE(waitUntil([&] { return zumio.closeEvents == 1; }, 5000));
  EXPECT_FALSE(zumio.isOpen());
  // The loop clears the port name after its report, before its thread ends.
  EXPECT_TRUE(waitUntil([&] { return zumio.currentPortName().empty(); }, 1000));
  const QStringList sent = box.waitForCommands(6);
  EXPECT_EQ(sent, CommandCycle.mid(0, 6)) << "the sixth is the setting of analog output 1";
  // Inputs and outputs survive; a new open closes the port and opens it again.
  box.command("MODE normal");
  ASSERT_TRUE(zumio.open(box.path(), 200));
  EXPECT_TRUE(zumio.isOpen());
}

TEST(ZumioTest, ACloseOnTheDriverThreadOnlyEndsTheLoop) {
  BoxEmulator box;
  box.command("MODE silent");
  std::atomic<bool> closedFromEvent{false}; // before the driver, whose last report may use it
  CountingZumio zumio;
  zumio.duringCloseEvent = [&] {
    zumio.close();
    closedFromEvent = true;
  };
  ASSERT_TRUE(zumio.open(box.path(), 200));
  ASSERT_TRUE(waitUntil([&] { return closedFromEvent.load(); }, 2500));
  ASSERT_TRUE(waitUntil([&] { return !zumio.isOpen(); }, 1000));
}

// The loop of a silent box reports its end; the report is held until the next open has set the
// name of its port (or for a second, when the open sets it only after the old loop is over). The
// driver is closed for the whole report, and the old loop leaves the new connection's name alone.
TEST(ZumioTest, AnOpenWhileTheEndIsReportedConnectsUnderItsOwnName) {
  BoxEmulator first;
  BoxEmulator second;
  first.command("MODE silent");
  std::atomic<bool> reporting{false}; // before the driver, whose last report may use it
  CountingZumio zumio;
  zumio.duringCloseEvent = [&] {
    reporting = true;
    waitUntil([&] { return zumio.currentPortName() == second.path(); }, 1000);
  };
  ASSERT_TRUE(zumio.open(first.path(), 200));
  ASSERT_TRUE(waitUntil([&] { return reporting.load(); }));
  EXPECT_FALSE(zumio.isOpen());
  ASSERT_TRUE(zumio.open(second.path(), 200)) << zumio.lastError();
  EXPECT_TRUE(zumio.isOpen());
  EXPECT_EQ(zumio.currentPortName(), second.path());
  EXPECT_EQ(zumio.closeEvents, 1);
  EXPECT_EQ(second.handshakes(), 1);
  EXPECT_FALSE(second.waitForCommands(1).isEmpty()) << "the new loop polls the second box";
  zumio.close();
  EXPECT_EQ(zumio.closeEvents, 2);
}

TEST(ZumioTest, CloseWhileRunningReturns) {
  BoxEmulator box;
  CountingZumio zumio;
  ASSERT_TRUE(zumio.open(box.path(), 200));
  box.waitForCommands(4);
  zumio.close();
  EXPECT_FALSE(zumio.isOpen());
  EXPECT_EQ(zumio.closeEvents, 1);
}

TEST(ZumioTest, ForeignAndMalformedLinesAreIgnoredButAnswer) {
  for (const char* mode : {"foreign", "long", "nul", "fivehex", "field3"}) {
    SCOPED_TRACE(mode);
    BoxEmulator box;
    box.command(QString("MODE %1").arg(mode));
    Zumio zumio;
    ASSERT_TRUE(zumio.open(box.path(), 200));
    // More than six commands: every line counted as an answer.
    EXPECT_GE(box.waitForCommands(12).size(), 12);
    EXPECT_TRUE(zumio.isOpen());
    for (unsigned int c = 0; c < 4; ++c) {
      EXPECT_EQ(zumio.analogInput(c), 0.0f);
    }
    EXPECT_EQ(zumio.digitalInput(0), 0u);
  }
}

/// Closes the driver on a thread of its own; true when that returned within the time.
bool closesWithin(Zumio& zumio, int milliseconds) {
  std::atomic<bool> closed{false};
  std::thread closer([&] {
    zumio.close();
    closed = true;
  });
  const bool returned = waitUntil([&] { return closed.load(); }, milliseconds);
  if (returned) {
    closer.join();
  } else {
    closer.detach(); // stuck for good: the test fails, and the process must not hang on it
  }
  return returned;
}

struct HostileBox {
  const char* name;
  const char* mode;
  /// What the box received: the first six commands of the cycle (an answer never came), or
  /// nothing the test can see (the box stopped reading).
  bool commandsSeen;
};

class ZumioHostileBoxTest : public testing::TestWithParam<HostileBox> {};

// A box that answers the hand-shake and then misbehaves: the loop ends by itself after six
// unanswered commands or its write time-out, and close returns at once.
TEST_P(ZumioHostileBoxTest, EndsTheLoopAndCloses) {
  const HostileBox& c = GetParam();
  BoxEmulator box;
  box.command(QString("MODE %1").arg(c.mode));
  CountingZumio zumio;
  ASSERT_TRUE(zumio.open(box.path(), 200)) << zumio.lastError();
  if (c.commandsSeen) {
    EXPECT_EQ(box.waitForCommands(6), CommandCycle.mid(0, 6));
  }
  EXPECT_TRUE(waitUntil([&] { return zumio.closeEvents == 1; }, 30000)) << "the loop never ended";
  ASSERT_TRUE(closesWithin(zumio, 5000));
  EXPECT_EQ(zumio.closeEvents, 1);
  EXPECT_FALSE(zumio.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Boxes, ZumioHostileBoxTest,
                         testing::Values(HostileBox{"StalledLine", "stream", false},
                                         HostileBox{"NoLineEnd", "nocr", true}),
                         [](const testing::TestParamInfo<HostileBox>& info) { return info.param.name; });

// Values of another module than the one asked are refused: the inputs keep their values while
// the commands go on in turn (each refused reply waits for the read time-out).
TEST(ZumioTest, ARepliedValueOfAnotherModuleIsRefused) {
  BoxEmulator box;
  box.command("MODE module");
  CountingZumio zumio;
  ASSERT_TRUE(zumio.open(box.path(), 200)) << zumio.lastError();
  EXPECT_EQ(box.waitForCommands(16).mid(0, 16), CommandCycle + CommandCycle);
  EXPECT_EQ(zumio.digitalInput(0), 0u);
  EXPECT_EQ(zumio.digitalInput(1), 0u);
  for (unsigned int c = 0; c < 4; ++c) {
    EXPECT_EQ(zumio.analogInput(c), 0.0f) << c;
  }
  EXPECT_TRUE(closesWithin(zumio, 5000));
}

// Closing while the box streams and reads nothing: the writer that waits for room is woken.
TEST(ZumioTest, CloseWakesAWriterThatWaitsForTheBox) {
  BoxEmulator box;
  box.command("MODE stream");
  CountingZumio zumio;
  ASSERT_TRUE(zumio.open(box.path(), 200)) << zumio.lastError();
  EXPECT_TRUE(closesWithin(zumio, 5000));
  EXPECT_EQ(zumio.closeEvents, 1);
}

TEST(ZumioTest, AWrongLateOrMissingHandshakeIsRefused) {
  // "split": the first half in time, the rest after the hand-shake time; a read that waited its
  // whole time-out after the first half took it.
  for (const char* kind : {"wrong", "late", "split", "none"}) {
    SCOPED_TRACE(kind);
    BoxEmulator box;
    box.command(QString("HANDSHAKE %1").arg(kind));
    Zumio zumio;
    EXPECT_FALSE(zumio.open(box.path(), 200));
    EXPECT_EQ(zumio.lastError(), "Zumio did not answer correctly.");
    EXPECT_FALSE(zumio.isOpen());
    EXPECT_EQ(zumio.currentPortName(), "");
    EXPECT_TRUE(box.commands().isEmpty());
  }
}

TEST(ZumioTest, FilesThatAreNoTerminalAreRefusedUntouched) {
  QTemporaryDir folder;
  const QString file = folder.filePath("project.vtpx");
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("keep");
  }
  for (const QString& path : {file, folder.path(), QString("/dev/null"), folder.filePath("missing")}) {
    Zumio zumio;
    EXPECT_FALSE(zumio.open(path.toStdString(), 200)) << path.toStdString();
    EXPECT_EQ(zumio.lastError(), "Serial port error. Couldn't open port");
  }
  QFile in(file);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_EQ(in.readAll(), QByteArray("keep"));
}

TEST(ZumioTest, AnEmptyNameSearchesTheListInOrder) {
  BoxEmulator first;
  BoxEmulator second;
  QTemporaryDir folder;
  const std::string usb0 = folder.filePath("ttyUSB0").toStdString();
  const std::string usb1 = folder.filePath("ttyUSB1").toStdString();
  Zumio zumio;
  EXPECT_EQ(zumio.searchList(), (std::vector<std::string>{"/dev/ttyUSB0", "/dev/ttyUSB1"}));
  zumio.setSearchList({usb0, usb1});
  // Only the second exists: it is found.
  ASSERT_EQ(::symlink(second.path().c_str(), usb1.c_str()), 0);
  ASSERT_TRUE(zumio.open("", 200));
  EXPECT_EQ(zumio.currentPortName(), usb1);
  zumio.close();
  // Both: the first wins.
  ASSERT_EQ(::symlink(first.path().c_str(), usb0.c_str()), 0);
  ASSERT_TRUE(zumio.open("", 200));
  EXPECT_EQ(zumio.currentPortName(), usb0);
  zumio.close();
  // None answers.
  first.command("HANDSHAKE none");
  second.command("HANDSHAKE wrong");
  EXPECT_FALSE(zumio.open("", 200));
  EXPECT_EQ(zumio.currentPortName(), "");
}

} // namespace
} // namespace zumio
} // namespace tyk
