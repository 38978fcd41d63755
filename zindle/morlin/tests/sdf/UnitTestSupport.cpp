/*
 * Gives the unit description tests their files and their log filter. A test typically makes a
 * TempFolder, writes a description from unitsText or fixtureText into it with writeUnit, and
 * checks the log through problems. A missing fixture throws, whereas fileBytes answers an empty
 * string for a file it cannot open.
 */
#include "UnitTestSupport.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <boost/filesystem/operations.hpp>

#include "tessil/Log.h"

namespace unittest {

namespace fs = boost::filesystem;

// unique_path replaces each percent sign with a random hexadecimal digit, so runs side by side do
// not share a folder.
TempFolder::TempFolder() : _path(fs::temp_directory_path() / fs::unique_path("vantel-units-%%%%-%%%%-%%%%")) {
  fs::create_directories(_path);
}

// The error_code overload reports a failed removal through `error`, which is ignored, rather than
// throwing out of a destructor.
TempFolder::~TempFolder() {
  boost::system::error_code error;
  fs::remove_all(_path, error);
}

std::string fileBytes(const boost::filesystem::path& file) {
  std::ifstream in(file.string(), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string fixtureText(const std::string& name) {
  std::ifstream in((fs::path(UNIT_FIXTURES) / name).string(), std::ios::binary);
  if (!in) {
    throw std::runtime_error("missing fixture " + name);
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Ids and inputs are pasted in unescaped, so `inputs` can be XML elements and an id must already
// be valid attribute text.
std::string unitsText(const std::vector<std::string>& ids, const std::string& inputs) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<unit:units xmlns:unit=\"http://vantel.invalid/schema/unit\""
                     " xmlns:var=\"http://vantel.invalid/schema/variable\""
                     " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                     " xsi:schemaLocation=\"http://vantel.invalid/schema/unit unit.xsd\"><unit:unittypes>";
  for (const std::string& id : ids) {
    text += "<unit:unittype unit:id=\"" + id + "\"><unit:typeTemplates/><unit:connectors><unit:in>" + inputs +
            "</unit:in><unit:out/></unit:connectors><unit:state/></unit:unittype>";
  }
  return text + "</unit:unittypes></unit:units>\n";
}

// An existing unit.xml is replaced. The stream closes on return, so the caller can read the file
// at once.
fs::path writeUnit(const fs::path& folder, const std::string& text) {
  fs::create_directories(folder);
  const fs::path file = folder / "unit.xml";
  std::ofstream out(file.string(), std::ios::binary);
  out << text;
  return file;
}

std::vector<std::string> problems(const modeltest::LogCapture& log) {
  std::vector<std::string> result;
  const std::vector<std::string> texts = log.texts();
  const std::vector<modeltest::LogCapture::Message> messages = log.messages();
  // Relies on texts() and messages() having the same order and length: the level comes from one,
  // the line from the other.
  for (std::size_t i = 0; i < messages.size(); ++i) {
    if (messages[i].first >= tessil::Log::VerbosityWarning) {
      result.push_back(texts[i]);
    }
  }
  return result;
}

} // namespace unittest
