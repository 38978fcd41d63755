// The I/O box's reply bytes as the driver's polling loop takes them: assembled into lines at
// carriage returns (at most 100 bytes kept) and each complete line handed to the reply parser.
// The inputs stay within what 16-bit values give, and only a value line of another module than
// the one asked is refused as an answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tyk/zumio/Command.h"
#include "tyk/zumio/Zumio.h"

namespace {

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static tyk::zumio::Zumio* const box = new tyk::zumio::Zumio;
  tyk::zumio::LineBuffer buffer;
  for (std::size_t i = 0; i < size; ++i) {
    if (buffer.add(static_cast<char>(data[i]))) {
      check(buffer.length() >= 1 && buffer.length() <= tyk::zumio::LineBuffer::Capacity);
      if (!buffer.overflowed()) {
        check(buffer.line()[buffer.length() - 1] == '\r');
        const bool answer = box->dispatchRxData(buffer.line(), buffer.length());
        int field = -1;
        unsigned int value = 0;
        unsigned int module = 99;
        const bool parsed = tyk::zumio::parseReply(buffer.line(), buffer.length(), &field, &value, &module);
        // Only a value of another module is no answer.
        check(answer == !(parsed && module != tyk::zumio::CommandModule));
      }
      int field = -1;
      unsigned int value = 0;
      unsigned int module = 99;
      if (tyk::zumio::parseReply(buffer.line(), buffer.length(), &field, &value, &module)) {
        check(field >= 0 && field <= 9 && value <= 0xFFFFu && module <= 9);
      }
    }
  }
  for (unsigned int channel = 0; channel < 4; ++channel) {
    const float volts = box->analogInput(channel);
    check(volts >= 0.0f && volts <= 65535.0f / tyk::zumio::VoltsScale);
  }
  check(box->digitalInput(0) <= 0xFFu && box->digitalInput(1) <= 0xFFu);
  return 0;
}
