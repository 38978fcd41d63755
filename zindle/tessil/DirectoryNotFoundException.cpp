/*
 * Builds the message once and keeps the path for handlers.
 */
#include "tessil/DirectoryNotFoundException.h"

#include <sstream>

#include <boost/filesystem/path.hpp>

namespace util {

DirectoryNotFoundException::DirectoryNotFoundException(const boost::filesystem::path& directory)
    : _directory(directory) {
  std::ostringstream text;
  // A path streams with its own double quotes, so /x appears as '"/x"' in the message.
  text << "Directory '" << directory << "' does not exist!";
  setMessage(text.str());
}

DirectoryNotFoundException::~DirectoryNotFoundException() = default;

boost::filesystem::path DirectoryNotFoundException::getDirectory() const { return _directory; }

} // namespace util
