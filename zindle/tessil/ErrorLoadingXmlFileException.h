/*
 * A load failure whose file and reason can be read separately, so a handler can word its own
 * message.
 */
#ifndef TESSIL_ERRORLOADINGXMLFILEEXCEPTION_H
#define TESSIL_ERRORLOADINGXMLFILEEXCEPTION_H

#include <boost/filesystem/path.hpp>

#include "tessil/Exception.h"

namespace util {

class ErrorLoadingXmlFileException : public Exception {
public:
  ErrorLoadingXmlFileException(const boost::filesystem::path& path, const std::string& reason);
  ~ErrorLoadingXmlFileException() override;
  const boost::filesystem::path& getPath() const { return _path; }
  // Without the path and line breaks that what() adds.
  const std::string& getReason() const { return _reason; }

private:
  boost::filesystem::path _path;
  std::string _reason;
};

} // namespace util

#endif
