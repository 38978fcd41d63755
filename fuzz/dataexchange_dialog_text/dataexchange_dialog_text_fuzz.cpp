// What the device dialogs read from typed and stored text: the server address clean-up and the
// listener entries of the UDP dialog, and the robot-arm program list. A cleaned address holds no white space and cleaning it again
// changes nothing; a row composed from an address and port without ":" splits back to itself, and
// a stored entry's row composes back to the entry whenever the entry has at most one ":" and a
// port after it. The program list's names are never empty, hold no ";" and, joined with ";",
// give the text with its empty parts dropped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QString>

#include "DialogText.h"
#include "FuzzQuiet.h"
#include "ProgramList.h"

namespace {

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzQuiet();
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));

  const QString address = dxdialog::cleanAddress(text);
  for (const QChar c : address) {
    check(!c.isSpace());
  }
  check(dxdialog::cleanAddress(address) == address);

  const dxdialog::ListenerEntry row = dxdialog::splitListener(text);
  check(!row.address.contains(QLatin1Char(':')) && !row.port.contains(QLatin1Char(':')));
  const QString composed = dxdialog::composeListener(row.address, row.port);
  const dxdialog::ListenerEntry again = dxdialog::splitListener(composed);
  check(again.address == row.address && again.port == row.port);
  if (text.count(QLatin1Char(':')) == 1 && !row.port.isEmpty()) {
    check(composed == text);
  }

  // The text halved at its middle as a typed address and port.
  const QString typedAddress = text.left(text.size() / 2).remove(QLatin1Char(':'));
  const QString typedPort = text.mid(text.size() / 2).remove(QLatin1Char(':'));
  const dxdialog::ListenerEntry typed = dxdialog::splitListener(dxdialog::composeListener(typedAddress, typedPort));
  check(typed.address == typedAddress && typed.port == typedPort);

  const QStringList programs = kavrik::units::cobotta::splitProgramList(text);
  QString compact;
  bool separated = false;
  for (const QChar c : text) {
    if (c == QLatin1Char(';')) {
      separated = !compact.isEmpty();
      continue;
    }
    if (separated) {
      compact += QLatin1Char(';');
      separated = false;
    }
    compact += c;
  }
  for (const QString& program : programs) {
    check(!program.isEmpty() && !program.contains(QLatin1Char(';')));
  }
  check(programs.join(QLatin1Char(';')) == compact);
  return 0;
}
