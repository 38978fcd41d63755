#ifndef TESSIL_XERCESC_DOMENTITYRESOLVER_H
#define TESSIL_XERCESC_DOMENTITYRESOLVER_H

#include <vector>

#include <boost/filesystem/path.hpp>
#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/sax/Locator.hpp>

namespace util {

class DOMTreeErrorReporter;

/// Resolves the schemas that documents name. Only plain file names are accepted, found in the
/// registered folders (in the order added) or beside the document being parsed; every other
/// entity is refused and reported, so a document cannot make the parser open arbitrary files or
/// addresses.
class DOMEntityResolver : public XERCES_CPP_NAMESPACE::EntityResolver {
public:
  DOMEntityResolver();
  ~DOMEntityResolver() override;

  void addSearchPath(const boost::filesystem::path& folder);

  /// The folder of the document about to be parsed and where refusals are reported.
  void beginDocument(const boost::filesystem::path& documentFolder, DOMTreeErrorReporter* reporter,
                     const XERCES_CPP_NAMESPACE::Locator* locator);
  void endDocument();

  XERCES_CPP_NAMESPACE::InputSource* resolveEntity(const char16_t* publicId,
                                                   const char16_t* systemId) override;

  /// Records that the entity was not opened, naming it, so the load fails.
  void refuse(const std::string& systemId, const std::string& why);

  static bool isPlainFileName(const std::string& name);

private:
  std::vector<boost::filesystem::path> _folders;
  boost::filesystem::path _documentFolder;
  bool _hasDocument = false;
  DOMTreeErrorReporter* _reporter = nullptr;
  const XERCES_CPP_NAMESPACE::Locator* _locator = nullptr;
};

} // namespace util

#endif
