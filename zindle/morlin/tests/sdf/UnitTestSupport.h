#ifndef MORLIN_TESTS_SDF_UNITTESTSUPPORT_H
#define MORLIN_TESTS_SDF_UNITTESTSUPPORT_H

#include <string>
#include <vector>

#include <boost/filesystem/path.hpp>

#include "../model/ModelTestSupport.h"

namespace unittest {

/// A fresh folder below the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const boost::filesystem::path& path() const { return _path; }
  boost::filesystem::path operator/(const std::string& relative) const { return _path / relative; }

private:
  boost::filesystem::path _path;
};

/// The text of a unit description fixture.
std::string fixtureText(const std::string& name);
/// The file's bytes (empty when it cannot be read).
std::string fileBytes(const boost::filesystem::path& file);
/// A description with one unit type per id: no templates, no state, inputs as given.
std::string unitsText(const std::vector<std::string>& ids, const std::string& inputs = "");
/// Writes `text` as "unit.xml" into the folder, making the folder and its parents.
boost::filesystem::path writeUnit(const boost::filesystem::path& folder, const std::string& text);

/// The Warning, Error and Severe lines, without prefix.
std::vector<std::string> problems(const modeltest::LogCapture& log);

} // namespace unittest

#endif
