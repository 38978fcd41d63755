#ifndef TYK_ZUMIO_TESTS_BOXEMULATOR_H
#define TYK_ZUMIO_TESTS_BOXEMULATOR_H

#include <functional>
#include <string>

#include <QJsonObject>
#include <QProcess>
#include <QStringList>

namespace zumiotest {

/// Makes the Qt application object that QProcess's waits need, once.
void ensureApplication();
/// Waits until the condition holds (polling every millisecond); false after the time.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 5000);

/// The emulated I/O box (box_emulator.py) on a pseudo-terminal pair, as a child process.
class BoxEmulator {
public:
  BoxEmulator();
  ~BoxEmulator();
  /// The slave side's device file, which the driver opens.
  std::string path() const { return _path; }
  /// A command to the emulator (SET, MODE, HANDSHAKE, REPORT); waits for its acknowledgement,
  /// which comes once the command took effect. A command never acknowledged fails the test.
  void command(const QString& line);
  /// Every command line the box received so far, oldest first.
  QStringList commands();
  /// Waits until the box received `count` commands; gives them.
  QStringList waitForCommands(int count, int milliseconds = 5000);
  /// Waits for output settings ("MAW1.2=400A") changed while the box had received `from`
  /// commands; true when each came at its next turn: no later than the second command of its
  /// kind after those, since the first may have been on its way already. Commands on their way
  /// are not in `from`, however late the box reports them.
  bool waitForSettingsAfter(int from, const QStringList& settings, int milliseconds = 5000);
  int handshakes();
  /// The slave's terminal settings as the emulator reads them back.
  QJsonObject termios();

private:
  void readAvailable();

  QProcess _process;
  std::string _path;
  QStringList _commands;
  QStringList _other;
  int _handshakes = 0;
};

} // namespace zumiotest

#endif
