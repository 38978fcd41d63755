/*
 * Collects the files of a run into two linked tables: variable name to files, and section to
 * variable names. The four header and source methods all end in addFileReference, which fills both
 * tables together, so a variable listed for a section has at least one file. Readers go from
 * sectionVariables to files(variable).
 */
#include "morlin/gen/session/CMakeSession.h"

namespace morlin {
namespace gen {
namespace session {

CMakeSession::CMakeSession() = default;

CMakeSession::~CMakeSession() = default;

CMakeSessionPtr CMakeSession::create() { return CMakeSessionPtr(new CMakeSession()); }

void CMakeSession::addHeaderFileReference(const std::string& section, const boost::filesystem::path& path) {
  addFileReference(section, "HDRS", path, boost::shared_ptr<tessil::gen::GeneratedFile>());
}

void CMakeSession::addHeaderFileReference(const std::string& section,
                                          const boost::shared_ptr<tessil::gen::GeneratedFile>& file) {
  addFileReference(section, "HDRS", file->getRelativePath(), file);
}

void CMakeSession::addSourceFileReference(const std::string& section, const boost::filesystem::path& path) {
  addFileReference(section, "SRCS", path, boost::shared_ptr<tessil::gen::GeneratedFile>());
}

void CMakeSession::addSourceFileReference(const std::string& section,
                                          const boost::shared_ptr<tessil::gen::GeneratedFile>& file) {
  addFileReference(section, "SRCS", file->getRelativePath(), file);
}

void CMakeSession::addFileReference(const std::string& section, const std::string& kind,
                                    const boost::filesystem::path& path,
                                    const boost::shared_ptr<tessil::gen::GeneratedFile>& file) {
  // Section "app" with kind "SRCS" gives "app_SRCS"; the empty section gives plain "SRCS", without
  // a leading underscore.
  const std::string variable = section.empty() ? kind : section + "_" + kind;
  // Repeating the same path and file changes nothing. The same path with another file pointer, or
  // with none, is a separate entry, so files() lists that path twice.
  _files[variable].insert(FileEntry(path, file));
  _sections[section].insert(variable);
}

CMakeSession::PathList CMakeSession::files(const std::string& variable) const {
  PathList paths;
  const auto found = _files.find(variable);
  if (found != _files.end()) {
    for (const FileEntry& entry : found->second) {
      paths.push_back(entry.first);
    }
  }
  return paths;
}

const std::set<std::string>& CMakeSession::sectionVariables(const std::string& section) const {
  // The result is a reference, so the unknown-section case needs an empty set that outlives the
  // call.
  static const std::set<std::string> none;
  const auto found = _sections.find(section);
  return found == _sections.end() ? none : found->second;
}

} // namespace session
} // namespace gen
} // namespace morlin
