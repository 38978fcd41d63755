#ifndef TESSIL_XERCESC_XMLSERIALIZER_H
#define TESSIL_XERCESC_XMLSERIALIZER_H

#include <cstdint>
#include <string>
#include <vector>

#include <boost/filesystem/path.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "tyk/core/memory/ByteArray.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMImplementation;
class DOMLSOutput;
class DOMLSSerializer;
class InputSource;
class XercesDOMParser;
class XMLFormatTarget;
XERCES_CPP_NAMESPACE_END

namespace util {

class DOMEntityResolver;
class DOMErrorHandler;
class DOMTreeErrorReporter;

/// Loads XML documents, always validated against the schema they name, and writes them as
/// indented UTF-8 with a byte-order mark and a declaration.
///
/// All serializers share one parser and one writer: the first one alive sets the XML library up,
/// the last one destroyed shuts it down. They must all be used from the thread that set them up.
class XmlSerializer {
public:
  XmlSerializer();
  XmlSerializer(const XmlSerializer&) = delete;
  XmlSerializer& operator=(const XmlSerializer&) = delete;
  virtual ~XmlSerializer();

  virtual XERCES_CPP_NAMESPACE::DOMDocument* load(const boost::filesystem::path& file, bool adopt);
  /// `file` only names the source in messages.
  virtual XERCES_CPP_NAMESPACE::DOMDocument* loadFromMem(const char* data, int size, bool adopt,
                                                         const boost::filesystem::path& file);
  virtual XERCES_CPP_NAMESPACE::DOMDocument* loadFromMem(const std::string& text, bool adopt,
                                                         const boost::filesystem::path& file);
  virtual XERCES_CPP_NAMESPACE::DOMDocument* loadFromMem(const tyk::core::memory::ByteArray& bytes,
                                                         bool adopt, const boost::filesystem::path& file);
  virtual XERCES_CPP_NAMESPACE::DOMDocument* loadFromInputSource(XERCES_CPP_NAMESPACE::InputSource& source,
                                                                 bool adopt,
                                                                 const boost::filesystem::path& file);
  /// Writes to a temporary file beside the target and renames it over the target, so a failed
  /// save leaves the previous file as it was.
  virtual void save(XERCES_CPP_NAMESPACE::DOMDocument* document, const boost::filesystem::path& file);
  /// Throws util::Exception for a document of more bytes than a byte array can count.
  virtual tyk::core::memory::ByteArray saveToMem(XERCES_CPP_NAMESPACE::DOMDocument* document);
  /// The same bytes, of any size.
  virtual std::string saveToString(XERCES_CPP_NAMESPACE::DOMDocument* document);

  /// Whether the loads of this serializer refuse any document type declaration; off at first.
  /// The parser refuses it as soon as it reads it, before anything the declaration holds.
  void setRefuseDocumentType(bool refuse) { _refuseDocumentType = refuse; }
  bool refusesDocumentType() const { return _refuseDocumentType; }

  /// The qualified names of the elements whose children the loads of this serializer keep as
  /// compact records (see CompactElements) instead of DOM nodes; none at first. Only readers that
  /// reach such children through CompactElements::of see them.
  void setCompactChildrenOf(const std::vector<std::string>& qualifiedNames) { _compactParents = qualifiedNames; }

  XERCES_CPP_NAMESPACE::DOMImplementation* getDOMImplementation();
  void releaseDocuments();

  static void addGlobalEntityResolverSearchPath(const boost::filesystem::path& folder);
  /// Reads a schema of the schema folders (and the schemas it imports) once and validates every
  /// later document of its namespaces against it, whatever schema location the document names.
  /// Throws ErrorLoadingXmlFileException when the schema is not found or cannot be read.
  void cacheGrammar(const std::string& schemaFileName);

  /// Most entity expansions a document may cause.
  static const std::size_t EntityExpansionLimit = 10000;
  /// Deepest nesting of elements a loaded document may have: the root element is level 1. A
  /// deeper document is refused at the start tag that goes too deep, with its line.
  static const std::size_t MaxNestingDepth = 1024;

private:
  static void setUp();
  static void tearDown();
  static void checkThread();
  /// Writes the document; the reason of a failure the writer reported, or an empty text.
  static std::string writeTo(XERCES_CPP_NAMESPACE::DOMDocument* document,
                             XERCES_CPP_NAMESPACE::XMLFormatTarget& target);

  bool _refuseDocumentType = false;
  std::vector<std::string> _compactParents;

  static std::uint32_t _ref_counter;
  static XERCES_CPP_NAMESPACE::DOMImplementation* _impl;
  static XERCES_CPP_NAMESPACE::XercesDOMParser* _parser;
  static XERCES_CPP_NAMESPACE::DOMLSSerializer* _writer;
  static XERCES_CPP_NAMESPACE::DOMLSOutput* _outputDesc;
  static DOMEntityResolver _globalEntityResolver;
  static DOMTreeErrorReporter _errorHandler;
  static DOMErrorHandler _domErrorHandler;
};

} // namespace util

#endif
