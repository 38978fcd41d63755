#include "tessil/ErrorCreatingDirectory.h"

#include <sstream>

namespace util {

ErrorCreatingDirectory::ErrorCreatingDirectory(const boost::filesystem::path& path,
                                               const std::string& reason) {
  // The path's stream form quotes it and escapes '"' and '&' with '&'.
  std::ostringstream text;
  text << "Error creating directory " << path;
  if (!reason.empty()) {
    text << ": " << reason;
  }
  text << ".";
  setMessage(text.str());
}

ErrorCreatingDirectory::~ErrorCreatingDirectory() = default;

} // namespace util
