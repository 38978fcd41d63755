/*
 * An error whose path and reason go only into the message; handlers cannot ask for them
 * separately.
 */
#ifndef TESSIL_ERRORCREATINGDIRECTORY_H
#define TESSIL_ERRORCREATINGDIRECTORY_H

#include <boost/filesystem/path.hpp>

#include "tessil/Exception.h"

namespace util {

class ErrorCreatingDirectory : public Exception {
public:
  ErrorCreatingDirectory(const boost::filesystem::path& path, const std::string& reason);
  ~ErrorCreatingDirectory() override;
};

} // namespace util

#endif
