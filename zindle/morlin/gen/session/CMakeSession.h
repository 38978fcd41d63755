#ifndef MORLIN_GEN_SESSION_CMAKESESSION_H
#define MORLIN_GEN_SESSION_CMAKESESSION_H

#include <map>
#include <set>
#include <string>
#include <vector>

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "tessil/gen/GeneratedFile.h"

namespace morlin {
namespace gen {
namespace session {

class CMakeSession;
typedef boost::shared_ptr<CMakeSession> CMakeSessionPtr;

/// The build description of one code generation run: the generated headers and sources, each
/// booked by its path relative to the output folder under a build variable, and the variables of
/// each section. A file of the empty section goes under "HDRS" or "SRCS", a file of section s
/// under s + "_HDRS" or s + "_SRCS". The session holds every booked generated file, so a file is
/// written at the latest when the session lets it go.
class CMakeSession {
public:
  typedef std::vector<boost::filesystem::path> PathList;
  typedef std::pair<boost::filesystem::path, boost::shared_ptr<tessil::gen::GeneratedFile>> FileEntry;
  /// Entries by path, then by file.
  typedef std::set<FileEntry> FileSet;
  typedef std::map<std::string, FileSet> FileContainer;
  typedef std::map<std::string, std::set<std::string>> SectionContainer;

  static CMakeSessionPtr create();
  virtual ~CMakeSession();

  void addFileReference(const std::string& section, const std::string& kind,
                        const boost::filesystem::path& path,
                        const boost::shared_ptr<tessil::gen::GeneratedFile>& file);
  /// A file of the build platform, booked by its path alone.
  void addHeaderFileReference(const std::string& section, const boost::filesystem::path& path);
  void addHeaderFileReference(const std::string& section,
                              const boost::shared_ptr<tessil::gen::GeneratedFile>& file);
  void addSourceFileReference(const std::string& section, const boost::filesystem::path& path);
  void addSourceFileReference(const std::string& section,
                              const boost::shared_ptr<tessil::gen::GeneratedFile>& file);

  /// The paths booked under the variable, by path; empty for an unknown variable.
  PathList files(const std::string& variable) const;
  /// The variables recorded under the section, by name.
  const std::set<std::string>& sectionVariables(const std::string& section) const;

  const FileContainer& files() const { return _files; }
  const SectionContainer& sections() const { return _sections; }

protected:
  CMakeSession();

private:
  FileContainer _files;
  SectionContainer _sections;
};

} // namespace session
} // namespace gen
} // namespace morlin

#endif
