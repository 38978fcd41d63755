// Feeds arbitrary file text to the collector of code-reference excerpts: as a section (the first
// line of the input names it), as a begin/end range, and as a whole file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "morlin/gen/CodeTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string::size_type end = input.find('\n');
  const std::string name = input.substr(0, end == std::string::npos ? 0 : end);
  const std::string& text = input;
  const std::string whole = morlin::CodeTemplate::collectExcerpts(text, std::string(), std::string());
  if (whole.size() < text.size()) {
    __builtin_trap();
  }
  morlin::CodeTemplate::collectExcerpts(text, "/* @" + name + " */", "/* " + name + "@ */");
  morlin::CodeTemplate::collectExcerpts(text, "/* @" + name + " */", "/* @" + name + "2 */");
  morlin::CodeTemplate::collectExcerpts(text, "/* @", "@ */");
  return 0;
}
