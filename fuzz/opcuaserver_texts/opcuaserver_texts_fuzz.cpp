// The texts the OPC UA server device takes from outside: the "discoveryUrl" setting that becomes
// the announced host, and the server's log lines cut for the message list. The first byte picks
// the reader, the rest is its text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ServerTexts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 3) {
  case 0: {
    tyk::core::Message warning;
    const QString host =
        opcuadevice::announcedHost(QString::fromUtf8(text.data(), int(text.size())), &warning);
    // A host is given, or the default with a reason, never both.
    if (!host.isEmpty() && !warning.empty()) {
      std::abort();
    }
    break;
  }
  case 1:
    if (opcuadevice::logLine(text).toUtf8().size() > opcuadevice::MaxLogLineBytes) {
      std::abort();
    }
    break;
  default:
    opcuadevice::toQString(tyk::opcua::String(text));
    break;
  }
  return 0;
}
