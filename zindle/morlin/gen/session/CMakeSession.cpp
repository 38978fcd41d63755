#include "morlin/gen/session/CMakeSession.h"

namespace morlin {
namespace gen {
namespace session {

CMakeSession::CMakeSession() = default;

CMakeSession::~CMakeSession() = default;

CMakeSessionPtr CMakeSession::create() { return CMakeSessionPtr(new CMakeSession()); }

void CMakeSession::addHeaderFileReference(const std::string& section,
                                          const boost::shared_ptr<tessil::gen::GeneratedFile>& file) {
  addFileReference(section, "HDRS", file);
}

void CMakeSession::addSourceFileReference(const std::string& section,
                                          const boost::shared_ptr<tessil::gen::GeneratedFile>& file) {
  addFileReference(section, "SRCS", file);
}

void CMakeSession::addFileReference(const std::string& section, const std::string& kind,
                                    const boost::shared_ptr<tessil::gen::GeneratedFile>& file) {
  const std::string variable = section.empty() ? kind : section + "_" + kind;
  _files[variable].push_back(file->getRelativePath());
  _sections[section].insert(variable);
}

const CMakeSession::PathList& CMakeSession::files(const std::string& variable) const {
  static const PathList none;
  const auto found = _files.find(variable);
  return found == _files.end() ? none : found->second;
}

const std::set<std::string>& CMakeSession::sectionVariables(const std::string& section) const {
  static const std::set<std::string> none;
  const auto found = _sections.find(section);
  return found == _sections.end() ? none : found->second;
}

} // namespace session
} // namespace gen
} // namespace morlin
