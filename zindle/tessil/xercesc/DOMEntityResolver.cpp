/*
 * Turns the system identifier of an entity into a local file, or refuses it. `beginDocument` sets
 * the folder, reporter and locator that `resolveEntity` works with, and `endDocument` clears them,
 * so the pair must bracket each parse. The search paths stay from one parse to the next.
 */
#include "tessil/xercesc/DOMEntityResolver.h"

#include <boost/filesystem/operations.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>

#include "tessil/PathConversions.h"
#include "tessil/xercesc/DOMTreeErrorReporter.h"
#include "tessil/xercesc/XmlText.h"

using namespace XERCES_CPP_NAMESPACE;

namespace util {

DOMEntityResolver::DOMEntityResolver() = default;
DOMEntityResolver::~DOMEntityResolver() = default;

void DOMEntityResolver::addSearchPath(const boost::filesystem::path& folder) { _folders.push_back(folder); }

// Keeps both pointers without owning them; what they point to must live until `endDocument`.
void DOMEntityResolver::beginDocument(const boost::filesystem::path& documentFolder,
                                      DOMTreeErrorReporter* reporter, const Locator* locator) {
  _documentFolder = documentFolder.empty() ? boost::filesystem::path(".") : documentFolder;
  _hasDocument = true;
  _reporter = reporter;
  _locator = locator;
}

void DOMEntityResolver::endDocument() {
  _documentFolder.clear();
  _hasDocument = false;
  _reporter = nullptr;
  _locator = nullptr;
}

bool DOMEntityResolver::isPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") {
    return false;
  }
  // Unsigned, so that bytes above 0x7F pass instead of turning negative and falling below 0x20.
  // `a.xsd` passes; `../a.xsd` fails at the slash.
  for (unsigned char c : name) {
    // A colon would allow a URL scheme or a drive; separators would leave the folder.
    if (c < 0x20 || c == '/' || c == '\\' || c == ':') {
      return false;
    }
  }
  return true;
}

void DOMEntityResolver::refuse(const std::string& systemId, const std::string& why) {
  if (_reporter) {
    _reporter->refuseEntity(systemId, why, _locator);
  }
}

InputSource* DOMEntityResolver::resolveEntity(const char16_t*, const char16_t* systemId) {
  const std::string name = xmlText(systemId);
  if (!isPlainFileName(name)) {
    refuse(name, "only plain file names of a schema folder or of the document's folder are resolved");
    return nullptr;
  }
  // The document's folder comes last, so a schema in a registered folder wins over one of the same
  // name beside the document.
  std::vector<boost::filesystem::path> folders(_folders);
  if (_hasDocument) {
    folders.push_back(_documentFolder);
  }
  for (const boost::filesystem::path& folder : folders) {
    const boost::filesystem::path candidate = folder / name;
    boost::system::error_code error;
    // With the error code, a folder that is missing or unreadable counts as no match instead of
    // throwing.
    if (boost::filesystem::is_regular_file(candidate, error)) {
      return new LocalFileInputSource(pathToXmlString(candidate), systemId);
    }
  }
  refuse(name, "not found in any schema folder nor beside the document");
  return nullptr;
}

} // namespace util
