/*
 * An error whose path and reason go only into the message; handlers cannot ask for them
 * separately.
 */
#ifndef TESSIL_ERRORWRITINGTOFILE_H
#define TESSIL_ERRORWRITINGTOFILE_H

#include <boost/filesystem/path.hpp>

#include "tessil/Exception.h"

namespace util {

class ErrorWritingToFile : public Exception {
public:
  ErrorWritingToFile(const boost::filesystem::path& path, const std::string& reason);
  ~ErrorWritingToFile() override;
};

} // namespace util

#endif
