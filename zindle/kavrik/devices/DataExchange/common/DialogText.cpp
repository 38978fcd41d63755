/*
 * Cleans typed addresses and converts listener entries between their stored text and the address
 * and port of a table row.
 */
#include "DialogText.h"

#include <QStringList>

namespace dxdialog {

QString cleanAddress(const QString& typed) {
  // Every Unicode white-space character goes, the no-break and other non-ASCII spaces included.
  QString address;
  address.reserve(typed.size());
  for (const QChar c : typed) {
    if (!c.isSpace()) {
      address.append(c);
    }
  }
  return address;
}

ListenerEntry splitListener(const QString& entry) {
  const QStringList parts = entry.split(QLatin1Char(':'), Qt::KeepEmptyParts);
  ListenerEntry row;
  row.address = parts.value(0);
  // "host:7000" has two parts and fills the port; "a:b:c" has three, so the row keeps only "a" and
  // no port. "host:" gives an empty port, and composeListener() turns it back into plain "host".
  if (parts.size() == 2) {
    row.port = parts.at(1);
  }
  return row;
}

QString composeListener(const QString& address, const QString& port) {
  return port.isEmpty() ? address : address + QLatin1Char(':') + port;
}

} // namespace dxdialog
