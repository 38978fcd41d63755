/*
 * Runs the emulator script as a child process and turns its standard output into test state.
 * Nothing arrives in the background: the waits and the command and hand-shake queries first pump
 * the process, then call readAvailable, which sorts complete lines into the device path, the
 * received box commands, the hand-shake count and a list of leftovers. Requests to the emulator go
 * out as text lines, and their replies are taken out of the leftovers, so that one reply serves
 * one request.
 */
#include "BoxEmulator.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <QCoreApplication>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace zumiotest {

void ensureApplication() {
  // QCoreApplication keeps a reference to argc and uses argv for its whole life, hence the
  // statics; the object itself is never deleted.
  static int argc = 1;
  static char name[] = "zumio_tests";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) {
    new QCoreApplication(argc, argv);
  }
}

bool waitUntil(const std::function<bool()>& condition, int milliseconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  // The condition is tested before the clock, so it runs at least once even with a time of 0.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

BoxEmulator::BoxEmulator() {
  ensureApplication();
  _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  _process.start(QStringLiteral(ZUMIO_PYTHON), {QStringLiteral(ZUMIO_EMULATOR)});
  _process.waitForStarted(5000);
  waitUntil([this] {
    _process.waitForReadyRead(10);
    readAvailable();
    // A child that failed to start or has exited ends the wait early.
    return !_path.empty() || _process.state() == QProcess::NotRunning;
  });
  if (_path.empty()) {
    ADD_FAILURE() << "the box emulator gave no pseudo-terminal: " << _process.errorString().toStdString();
  }
}

BoxEmulator::~BoxEmulator() {
  if (_process.state() != QProcess::NotRunning) {
    _process.write("QUIT\n");
    if (!_process.waitForFinished(2000)) {
      _process.kill();
      _process.waitForFinished(2000);
    }
  }
}

void BoxEmulator::readAvailable() {
  // An unfinished line stays in the process buffer until its line end arrives, so no prefix is
  // matched against half a line.
  while (_process.canReadLine()) {
    const QString line = QString::fromLatin1(_process.readLine()).trimmed();
    if (line.startsWith(QLatin1String("SLAVE "))) {
      _path = line.mid(6).toStdString();
    } else if (line.startsWith(QLatin1String("CMD "))) {
      _commands << line.mid(4);
    } else if (line == QLatin1String("HANDSHAKE")) {
      ++_handshakes;
    } else {
      _other << line;
    }
  }
}

void BoxEmulator::command(const QString& line) {
  _process.write((line + QLatin1Char('\n')).toLatin1());
  _process.waitForBytesWritten(1000);
  // The emulator acknowledges a command after it took effect, with "OK" and the command's word.
  const QString acknowledgement = QLatin1String("OK ") + line.section(QLatin1Char(' '), 0, 0);
  const bool acknowledged = waitUntil([&] {
    _process.waitForReadyRead(10);
    readAvailable();
    // For "MODE x" the awaited line is "OK MODE"; taking it out makes the next MODE command wait
    // for its own.
    return _other.removeOne(acknowledgement);
  });
  if (!acknowledged) {
    ADD_FAILURE() << "the box emulator did not acknowledge \"" << line.toStdString() << "\"";
  }
}

QStringList BoxEmulator::commands() {
  _process.waitForReadyRead(0);
  readAvailable();
  return _commands;
}

QStringList BoxEmulator::waitForCommands(int count, int milliseconds) {
  waitUntil(
      [&] {
        _process.waitForReadyRead(10);
        readAvailable();
        return _commands.size() >= count;
      },
      milliseconds);
  return _commands;
}

bool BoxEmulator::waitForSettingsAfter(int from, const QStringList& settings, int milliseconds) {
  enum Seen { NotYet, InTurn, Late };
  const auto seen = [&](const QString& setting) {
    const QString kind = setting.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
    int ofKind = 0;
    // With setting MAW1.2=400A, a first MAW1.2=0000 after `from` is tolerated. If the next MAW1.2
    // line is 400A, the equality test above the count gives InTurn; any other value there gives
    // Late.
    for (int i = from; i < _commands.size(); ++i) {
      if (_commands[i] == setting) {
        return InTurn;
      }
      if (_commands[i].startsWith(kind) && ++ofKind == 2) {
        return Late;
      }
    }
    return NotYet;
  };
  waitUntil(
      [&] {
        _process.waitForReadyRead(10);
        readAvailable();
        // Late is final, because the list only grows, so it ends the wait as InTurn does; a
        // setting still NotYet at the time-out gives false below.
        return std::none_of(settings.begin(), settings.end(), [&](const QString& s) { return seen(s) == NotYet; });
      },
      milliseconds);
  return std::all_of(settings.begin(), settings.end(), [&](const QString& s) { return seen(s) == InTurn; });
}

int BoxEmulator::handshakes() {
  _process.waitForReadyRead(0);
  readAvailable();
  return _handshakes;
}

QJsonObject BoxEmulator::termios() {
  _process.write("TERMIOS\n");
  _process.waitForBytesWritten(1000);
  QJsonObject settings;
  waitUntil([&] {
    _process.waitForReadyRead(10);
    readAvailable();
    for (int i = 0; i < _other.size(); ++i) {
      if (_other[i].startsWith(QLatin1String("TERMIOS "))) {
        // Taking the reply out keeps a later call from reading old settings; without a reply the
        // object stays empty.
        settings = QJsonDocument::fromJson(_other.takeAt(i).mid(8).toUtf8()).object();
        return true;
      }
    }
    return false;
  });
  return settings;
}

} // namespace zumiotest
