/*
 * A save failure, thrown by AtomicFileWriter with the path its caller passed, even when a link led
 * to another file.
 */
#ifndef TESSIL_ERRORSAVINGXMLFILEEXCEPTION_H
#define TESSIL_ERRORSAVINGXMLFILEEXCEPTION_H

#include <boost/filesystem/path.hpp>

#include "tessil/Exception.h"

namespace util {

class ErrorSavingXmlFileException : public Exception {
public:
  ErrorSavingXmlFileException(const boost::filesystem::path& path, const std::string& reason);
  ~ErrorSavingXmlFileException() override;
  const boost::filesystem::path& getPath() const { return _path; }
  // Without the path and line breaks that what() adds.
  const std::string& getReason() const { return _reason; }

private:
  boost::filesystem::path _path;
  std::string _reason;
};

} // namespace util

#endif
