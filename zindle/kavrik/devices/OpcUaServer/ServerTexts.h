#ifndef KAVRIK_DEVICES_OPCUASERVER_SERVERTEXTS_H
#define KAVRIK_DEVICES_OPCUASERVER_SERVERTEXTS_H

#include <string>

#include <QString>

#include "tyk/core/Message.h"
#include "tyk/opcua/Types.h"

namespace opcuadevice {

/// The longest message line, in bytes of UTF-8.
const int MaxLogLineBytes = 255;

/// An OPC UA string as text (its bytes read as UTF-8; a null string gives a null text).
QString toQString(const tyk::opcua::String& text);

/// A log line of the server cut to MaxLogLineBytes, never inside a UTF-8 sequence.
QString logLine(const std::string& text);

/// The host the server announces for the "discoveryUrl" setting: "auto" stands for "eth0"; the
/// name of a network interface gives its first IPv4 address (an "eth0" without one gives no host);
/// any other host name or address stays as it is. Empty means the library's default (the
/// machine's name). A text that is neither an interface, a host name nor an address gives the
/// default too, with the reason in `warning` (cleared otherwise).
QString announcedHost(const QString& discoveryUrl, tyk::core::Message* warning);

/// A line of the device as the message list keeps it: a message whose English is longer than
/// MaxLogLineBytes becomes its English cut as logLine cuts (shown so in every language).
tyk::core::Message keptLine(const tyk::core::Message& line);

} // namespace opcuadevice

#endif
