#include "tessil/ErrorWritingToFile.h"

#include <sstream>

namespace util {

ErrorWritingToFile::ErrorWritingToFile(const boost::filesystem::path& path, const std::string& reason) {
  // The path's stream form quotes it and escapes '"' and '&' with '&'.
  std::ostringstream text;
  text << "Error writing to file " << path;
  if (!reason.empty()) {
    text << ": " << reason;
  }
  text << ".";
  setMessage(text.str());
}

ErrorWritingToFile::~ErrorWritingToFile() = default;

} // namespace util
