/*
 * Assembles a C file from a list of includes and the buffered text. addInclude() fills the list,
 * content() renders it in order above the text, and write() lets the base class store the result
 * before the list is emptied.
 */
#include "tessil/gen/c/CFile.h"

#include "tessil/PathConversions.h"

#include <sstream>
#include <stdexcept>

namespace tessil {
namespace gen {
namespace c {

CFile::CFile(const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
             const boost::filesystem::path& fileName, bool outputWithoutText)
    : GeneratedFile(baseDir, subDir, fileName), _outputWithoutText(outputWithoutText) {}

// The derived files write first, wrapped as they are; this covers a plain CFile.
CFile::~CFile() { writeOnDestruction(); }

std::pair<CIncludeContainer::const_iterator, bool> CFile::addInclude(const CIncludePtr& include) {
  if (!include) {
    throw std::invalid_argument("include != 0");
  }
  return _includes.insert(include);
}

CIncludeContainer::const_iterator CFile::addInclude(const CIncludePtr& before, const CIncludePtr& include) {
  if (!before || !include) {
    throw std::invalid_argument("before != 0 && include != 0");
  }
  return _includes.insert(_includes.find(before), include);
}

std::string CFile::content() const {
  const std::string text = GeneratedFile::content();
  // Includes alone do not count as content: without text, write(false) creates no file and
  // write(true) an empty one, unless _outputWithoutText is set.
  if (text.empty() && !_outputWithoutText) {
    return std::string();
  }
  std::ostringstream out;
  for (auto it = _includes.beginInOrder(); it != _includes.endInOrder(); ++it) {
    const CInclude& include = ***it;
    switch (include.includeType()) {
    case CInclude::SYSTEM_INCLUDE:
      out << "#include <" << util::pathToStdString(include.filename()) << ">\n";
      break;
    case CInclude::USER_INCLUDE:
      out << "#include \"" << util::pathToStdString(include.filename()) << "\"\n";
      break;
    }
  }
  // The separating line is written even when there are no includes.
  out << '\n' << text;
  return out.str();
}

void CFile::write(bool force) {
  // Must come before the clear, because the base calls content(), which reads the includes; an
  // exception skips the clear.
  GeneratedFile::write(force);
  _includes.clear();
}

} // namespace c
} // namespace gen
} // namespace tessil
