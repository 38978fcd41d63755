/*
 * Combines path and reason into a two-line message and keeps both as given.
 */
#include "tessil/ErrorSavingXmlFileException.h"

namespace util {

ErrorSavingXmlFileException::ErrorSavingXmlFileException(const boost::filesystem::path& path,
                                                         const std::string& reason)
    : _path(path), _reason(reason) {
  // Only this copy gets the platform's separators; getPath still answers the caller's form.
  boost::filesystem::path native(path);
  native.make_preferred();
  setMessage("Failed to save \"" + native.string() + "\".\n" + reason + "\n");
}

ErrorSavingXmlFileException::~ErrorSavingXmlFileException() = default;

} // namespace util
