#ifndef TESSIL_ATOMICFILEWRITER_H
#define TESSIL_ATOMICFILEWRITER_H

#include <functional>
#include <string>

#include <boost/filesystem/path.hpp>

namespace util {

/// Replaces a file as a whole: the new contents go into a new file beside the target, which is
/// synced and renamed over it, and the folder is synced after the rename. A failure leaves the
/// previous file as it was and no new file behind.
///
/// A symbolic link is followed (also through further links, and when its target does not exist
/// yet), so the link stays and its target gets the new contents. A file that exists keeps its
/// permission bits; one without any write permission is refused.
class AtomicFileWriter {
public:
  /// Fills the new file, given its name; answers the reason of a failure or an empty text.
  typedef std::function<std::string(const std::string& temporaryName)> Fill;

  /// Throws util::ErrorSavingXmlFileException naming `file` on any failure.
  static void replace(const boost::filesystem::path& file, const Fill& fill);
  static void replace(const boost::filesystem::path& file, const std::string& bytes);

  /// The file a save of `file` replaces: the end of its chain of symbolic links.
  static boost::filesystem::path target(const boost::filesystem::path& file);
};

} // namespace util

#endif
