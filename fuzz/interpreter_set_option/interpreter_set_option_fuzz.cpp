// The texts of the interpreter's `set` option: the input holds texts separated by NUL bytes. Every
// echoed line names a stored value, and a stored value is the text after the first "=".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "lumbra/interpreter/SetOptionParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> texts;
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      texts.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  texts.push_back(current);
  lumbra::interpreter::SetOptionParser::ValueMap globals;
  lumbra::interpreter::SetOptionParser::DeviceValueMap devices;
  std::ostringstream echo;
  const bool ok = lumbra::interpreter::SetOptionParser::parse(texts, globals, devices, echo);
  bool allHaveEquals = true;
  for (const std::string& text : texts) {
    allHaveEquals = allHaveEquals && text.find('=') != std::string::npos;
  }
  if (ok != allHaveEquals) {
    std::abort();
  }
  for (auto it = globals.constBegin(); it != globals.constEnd(); ++it) {
    if (it->first.find(':') != std::string::npos || it->first.find('=') != std::string::npos) {
      std::abort();
    }
  }
  return 0;
}
