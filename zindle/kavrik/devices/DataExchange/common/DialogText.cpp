#include "DialogText.h"

#include <QRegularExpression>
#include <QStringList>

namespace dxdialog {

QString cleanAddress(const QString& typed) {
  // Unicode properties on, so that no-break and other non-ASCII spaces count as white space too.
  static const QRegularExpression whiteSpace(QStringLiteral("\\s"),
                                             QRegularExpression::UseUnicodePropertiesOption);
  QString address = typed;
  address.remove(whiteSpace);
  return address;
}

ListenerEntry splitListener(const QString& entry) {
  const QStringList parts = entry.split(QLatin1Char(':'), Qt::KeepEmptyParts);
  ListenerEntry row;
  row.address = parts.value(0);
  if (parts.size() == 2) {
    row.port = parts.at(1);
  }
  return row;
}

QString composeListener(const QString& address, const QString& port) {
  return port.isEmpty() ? address : address + QLatin1Char(':') + port;
}

} // namespace dxdialog
