#ifndef TESSIL_DIRECTORYNOTFOUNDEXCEPTION_H
#define TESSIL_DIRECTORYNOTFOUNDEXCEPTION_H

#include <boost/filesystem/path.hpp>

#include "tessil/Exception.h"

namespace util {

/// A directory that was expected to exist does not.
class DirectoryNotFoundException : public Exception {
public:
  explicit DirectoryNotFoundException(const boost::filesystem::path& directory);
  ~DirectoryNotFoundException() override;
  boost::filesystem::path getDirectory() const;

private:
  boost::filesystem::path _directory;
};

} // namespace util

#endif
