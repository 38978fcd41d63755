// The Python script block's output splitter: the lines put back together give the text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "OutputLines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto lines = kavrik::units::custom::OutputLines::split(text);
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find('\n') != std::string::npos) {
      std::abort();
    }
    joined += lines[i];
    if (i + 1 < lines.size()) {
      joined += '\n';
    }
  }
  if (!text.empty() && text.back() == '\n') {
    joined += '\n';
  }
  if (joined != text) {
    std::abort();
  }
  return 0;
}
