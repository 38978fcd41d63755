// The single-instance guard's message reader over arbitrary bytes split at arbitrary points: the
// first byte of each piece gives its length (a zero length stands for one piece of 64 KiB, so
// the limit is reached), the rest is the piece. A message is complete or refused, never longer
// than the limit, and what was kept is exactly what was fed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzBytes.h"
#include "tyk/singleinstance/MessageReader.h"

using tyk::singleinstance::MessageReader;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzBytes bytes(data, size);
  MessageReader reader;
  std::string fed;
  bool overflowed = false;
  while (!bytes.done()) {
    const std::uint8_t length = bytes.byte();
    const std::string piece = length == 0 ? std::string(MessageReader::maxBytes, 'z') : bytes.text(length);
    fed += piece;
    overflowed = overflowed || fed.size() > MessageReader::maxBytes;
    const MessageReader::State state = reader.feed(piece.data(), piece.size());
    if ((state == MessageReader::State::Refused) != overflowed) {
      std::abort();
    }
  }
  const MessageReader::State state = reader.finish();
  if (overflowed) {
    if (state != MessageReader::State::Refused || !reader.message().isEmpty()) {
      std::abort();
    }
  } else if (state != MessageReader::State::Complete ||
             reader.message() != QString::fromUtf8(fed.data(), static_cast<int>(fed.size()))) {
    std::abort();
  }
  return 0;
}
