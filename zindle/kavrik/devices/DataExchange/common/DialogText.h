#ifndef KAVRIK_DEVICES_DATAEXCHANGE_COMMON_DIALOGTEXT_H
#define KAVRIK_DEVICES_DATAEXCHANGE_COMMON_DIALOGTEXT_H

#include <QString>

namespace dxdialog {

/// The server address as typed, with every white-space character removed.
QString cleanAddress(const QString& typed);

/// One listener of the UDP device as its table row shows it.
struct ListenerEntry {
  QString address;
  QString port;
};

/// The row of a stored listener: split at every ":" (empty parts kept), the first part is the
/// address, the last one the port when there are exactly two parts; else the port is empty.
ListenerEntry splitListener(const QString& entry);

/// The stored form of a row: the address alone when the port is empty, else address ":" port.
QString composeListener(const QString& address, const QString& port);

} // namespace dxdialog

#endif
