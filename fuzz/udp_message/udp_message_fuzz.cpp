// Feeds one datagram through the checks and decoders of a UDP endpoint.
#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "FuzzQuiet.h"
#include "tyk/dataexchange/udp/ByteArrayMessage.h"
#include "tyk/dataexchange/udp/Checksum.h"
#include "tyk/dataexchange/udp/Message0.h"
#include "tyk/dataexchange/udp/Message1.h"

using namespace tyk::dataexchange::udp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzQuiet();
  const QByteArray datagram(reinterpret_cast<const char*>(data), static_cast<int>(size));
  // Also the datagrams whose checksum fails: the decoders must not rely on it.
  isMessageCorrect(data, static_cast<unsigned int>(size));
  Message0 m0;
  Message1 m1;
  ByteArrayMessage bytes;
  m0.decode(datagram);
  m1.decode(datagram);
  bytes.decode(datagram);
  m0.encode();
  bytes.encode();
  for (int i = -1; i <= Message0::valueCount; ++i) {
    m1.data(i);
  }
  return 0;
}
