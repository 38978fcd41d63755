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
/// under s + "_HDRS" or s + "_SRCS".
class CMakeSession {
public:
  typedef std::vector<boost::filesystem::path> PathList;

  static CMakeSessionPtr create();
  virtual ~CMakeSession();

  void addHeaderFileReference(const std::string& section,
                              const boost::shared_ptr<tessil::gen::GeneratedFile>& file);
  void addSourceFileReference(const std::string& section,
                              const boost::shared_ptr<tessil::gen::GeneratedFile>& file);

  /// The paths booked under the variable, in booking order; empty for an unknown variable.
  const PathList& files(const std::string& variable) const;
  /// The variables recorded under the section, by name.
  const std::set<std::string>& sectionVariables(const std::string& section) const;

protected:
  CMakeSession();

private:
  void addFileReference(const std::string& section, const std::string& kind,
                        const boost::shared_ptr<tessil::gen::GeneratedFile>& file);

  std::map<std::string, PathList> _files;
  std::map<std::string, std::set<std::string>> _sections;
};

} // namespace session
} // namespace gen
} // namespace morlin

#endif
