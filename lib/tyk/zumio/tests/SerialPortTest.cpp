// The serial line on a pseudo-terminal pair made by the test, and the files it refuses.
#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tyk/zumio/SerialPort.h"
#include "tyk/zumio/SerialPortImpl_Linux.h"

namespace tyk {
namespace serialport {
namespace {

/// A pseudo-terminal pair; the test keeps the master and a slave descriptor to read settings.
class Pty {
public:
  // openpty opens both ends and fills name with the device path of the slave; the port under test
  // opens that path while the test keeps its own two descriptors.
  Pty() {
    char name[128] = {};
    ::openpty(&master, &slave, name, nullptr, nullptr);
    path = name;
  }
  ~Pty() {
    ::close(master);
    ::close(slave);
  }
  // Terminal settings belong to the device, not to a descriptor, so reading them through the
  // test's slave shows what the port configured after opening the same path.
  termios settings() const {
    termios t{};
    ::tcgetattr(slave, &t);
    return t;
  }
  int master = -1;
  int slave = -1;
  std::string path;
};

// Turns the exception of a refused open into its text, so that a test can compare messages; the
// empty result stands for an open that did not throw.
std::string openError(SerialPort& port, const std::string& file) {
  try {
    port.open(file, 115200, 200);
  } catch (const SerialPortException& e) {
    return e.what();
  }
  return std::string();
}

TEST(SerialPortTest, OpensATerminalRaw8N1WithTheTimeOutInTenths) {
  Pty pty;
  SerialPort port(true);
  EXPECT_FALSE(port.isOpen());
  port.open(pty.path, 115200, 200);
  ASSERT_TRUE(port.isOpen());
  const termios t = pty.settings();
  EXPECT_EQ(cfgetispeed(&t), static_cast<speed_t>(B115200));
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B115200));
  // CSIZE masks a field of two bits, so the value has to equal CS8; a test for non-zero would also
  // pass with CS6 or CS7.
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ECHOE | ISIG), 0u);
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY | INLCR | ICRNL), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  // With VMIN 0 a read returns as soon as a byte is there, or with nothing once VTIME runs out:
  // 200 ms are 2 tenths.
  EXPECT_EQ(t.c_cc[VMIN], 0);
  EXPECT_EQ(t.c_cc[VTIME], 2);
  EXPECT_EQ(::fcntl(pty.slave, F_GETFL) & O_NONBLOCK, 0);
  port.close();
  EXPECT_FALSE(port.isOpen());
  // Closing a closed port has to return quietly; an exception here would fail the test.
  port.close();
}

TEST(SerialPortTest, ReadTimeOutTenths) {
  const struct {
    // Tenths are rounded down (250 gives 2), but a time-out above zero never becomes 0, which
    // would make reads return at once: 99 and 1 give 1. VTIME is a single byte, so 60000 ms, 600
    // tenths, stops at 255.
    unsigned int ms, tenths;
  } cases[] = {{200, 2}, {250, 2}, {100, 1}, {99, 1}, {1, 1}, {0, 0}, {25500, 255}, {60000, 255}};
  Pty pty;
  SerialPort port;
  port.open(pty.path, 9600, 200);
  for (const auto& c : cases) {
    // The port is open already, so the new time-out has to reach the device without another open.
    port.setReadTimeout(c.ms);
    EXPECT_EQ(pty.settings().c_cc[VTIME], c.tenths) << c.ms << " ms";
    EXPECT_EQ(SerialPortImpl_Linux::timeoutTenths(c.ms), c.tenths);
  }
}

TEST(SerialPortTest, SpeedsWithoutACodeOpenAt115200) {
  const struct {
    unsigned int baud;
    speed_t code;
  } cases[] = {{1200, B1200},   {4800, B4800},     {9600, B9600},    {19200, B19200}, {38400, B38400},
               {57600, B57600}, {115200, B115200}, {14400, B115200}, {0, B115200}};
  for (const auto& c : cases) {
    // A new pair for each speed, so that a setting left by the case before cannot make this one
    // pass.
    Pty pty;
    SerialPort port;
    port.open(pty.path, c.baud, 200);
    const termios t = pty.settings();
    EXPECT_EQ(cfgetospeed(&t), c.code) << c.baud;
  }
  Pty pty;
  SerialPort port;
  port.open(pty.path, 9600, 200);
  // Opened at 9600 first, so that 57600 can only come from setSpeed.
  port.setSpeed(57600);
  const termios t = pty.settings();
  EXPECT_EQ(cfgetispeed(&t), static_cast<speed_t>(B57600));
}

TEST(SerialPortTest, ASecondOpenThrowsAndKeepsTheFirstConnection) {
  Pty pty;
  Pty other;
  SerialPort port;
  port.open(pty.path, 115200, 200);
  EXPECT_EQ(openError(port, other.path), "Port is already open");
  // The byte has to come out at the first master: the refused open neither closed the port nor
  // moved it to the other pair.
  ASSERT_EQ(port.write("A", 1), 1);
  char byte = 0;
  EXPECT_EQ(::read(pty.master, &byte, 1), 1);
  EXPECT_EQ(byte, 'A');
}

TEST(SerialPortTest, ReadsWhatIsThereOrNothingAfterTheTimeOut) {
  Pty pty;
  SerialPort port;
  port.open(pty.path, 115200, 100);
  char buffer[8] = {};
  // Nothing was sent yet, so the read ends by its time-out with 0, which differs from the -1 of a
  // closed port below.
  EXPECT_EQ(port.read(buffer, sizeof(buffer)), 0);
  ASSERT_EQ(::write(pty.master, "xyz", 3), 3);
  int got = 0;
  // One read may bring only part of the three bytes, so the rest is read behind what has arrived;
  // a time-out gives 0 and ends the test.
  while (got < 3) {
    const int n = port.read(buffer + got, sizeof(buffer) - static_cast<unsigned int>(got));
    ASSERT_GT(n, 0);
    got += n;
  }
  EXPECT_EQ(std::string(buffer, 3), "xyz");
  port.close();
  EXPECT_EQ(port.read(buffer, 1), -1);
  EXPECT_EQ(port.write("x", 1), -1);
}

// Makes getPortString public so that the test can call it directly.
class NumberedPort : public SerialPortImpl_Linux {
public:
  using SerialPortImpl_Linux::getPortString;
};

TEST(SerialPortTest, NumberedPorts) {
  NumberedPort impl;
  EXPECT_EQ(impl.getPortString(1), "/dev/ttyS0");
  EXPECT_EQ(impl.getPortString(4), "/dev/ttyS3");
  EXPECT_EQ(impl.getPortString(10), "/dev/ttyUSB0");
  // The numbers just outside the two known ranges, with zero and a negative one, have no device
  // name.
  for (int unsupported : {0, 5, 9, 11, -1}) {
    EXPECT_EQ(impl.getPortString(unsupported), "") << unsupported;
  }
  SerialPort port;
  try {
    port.open(Port(5), 115200, 200);
    ADD_FAILURE() << "port 5 opened";
  } catch (const SerialPortException& e) {
    EXPECT_STREQ(e.what(), "Port not supported by this implementation");
  }
  // Port 10 is /dev/ttyUSB0, which this machine lacks.
  if (::access("/dev/ttyUSB0", F_OK) != 0) {
    try {
      port.open(Port(10), 115200, 200);
      ADD_FAILURE() << "port 10 opened";
    } catch (const SerialPortException& e) {
      EXPECT_STREQ(e.what(), "Couldn't open port");
    }
  }
}

TEST(SerialPortTest, RefusesEverythingThatIsNoTerminalWithoutWritingToIt) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string file = folder.filePath("project.vtpx").toStdString();
  {
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fputs("keep", f);
    std::fclose(f);
  }
  const std::string fifo = folder.filePath("fifo").toStdString();
  // A one-way open of a FIFO can wait for the other end, so this path also checks that the refusal
  // comes back at all.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {file, folder.path().toStdString(), std::string("/dev/null"), fifo,
                                  folder.filePath("missing").toStdString()}) {
    SerialPort port;
    EXPECT_EQ(openError(port, path), "Couldn't open port") << path;
    EXPECT_FALSE(port.isOpen());
  }
  struct stat status;
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  // The four bytes of "keep": a file that was truncated or appended to would have another size.
  EXPECT_EQ(status.st_size, 4);
}

} // namespace
} // namespace serialport
} // namespace tyk
