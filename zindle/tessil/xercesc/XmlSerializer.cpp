/*
 * Loads, validates and saves XML through one set of Xerces objects shared by all serializers. The
 * first instance initialises the library and builds the parser, writer and output; later ones only
 * raise a counter, and the last destructor tears everything down. Loads meet in
 * loadFromInputSource, where LocatingParser filters the parse events; saves meet in writeTo. What
 * the library throws is turned into a reason text by parserFailure or writerFailure, so that
 * cleanup can run before an exception is raised. Loading and saving must happen on the thread that
 * did the set-up.
 */
#include "tessil/xercesc/XmlSerializer.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include <atomic>
#include <limits>
#include <sstream>
#include <string>
#include <thread>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/LocalFileFormatTarget.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/XMLFormatter.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "tessil/AtomicFileWriter.h"
#include "tessil/ErrorInitializingXmlParserException.h"
#include "tessil/ErrorLoadingXmlFileException.h"
#include "tessil/ErrorSavingXmlFileException.h"
#include "tessil/Exception.h"
#include "tessil/LoadCancellation.h"
#include "tyk/core/Exception.h"
#include "tessil/PathConversions.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/CompactElements.h"
#include "tessil/xercesc/DOMEntityResolver.h"
#include "tessil/xercesc/DOMErrorHandler.h"
#include "tessil/xercesc/DOMTreeErrorReporter.h"
#include "tessil/xercesc/XmlText.h"

using namespace XERCES_CPP_NAMESPACE;

namespace util {

// The counter decides which instance sets up and which tears down. The pointers are null before
// the first set-up and after each tear-down, so code that uses them needs a live serializer.
std::uint32_t XmlSerializer::_ref_counter = 0;
DOMImplementation* XmlSerializer::_impl = nullptr;
XercesDOMParser* XmlSerializer::_parser = nullptr;
DOMLSSerializer* XmlSerializer::_writer = nullptr;
DOMLSOutput* XmlSerializer::_outputDesc = nullptr;
DOMEntityResolver XmlSerializer::_globalEntityResolver;
DOMTreeErrorReporter XmlSerializer::_errorHandler;
DOMErrorHandler XmlSerializer::_domErrorHandler;
const std::size_t XmlSerializer::EntityExpansionLimit;
const std::size_t XmlSerializer::MaxNestingDepth;

namespace {

// The thread that set the shared parser up; the XML library's objects are not thread-safe.
std::atomic<std::thread::id> g_owner{std::thread::id()};
// The parser keeps only a pointer to this object, so it must outlive the parser; static storage
// takes care of that.
SecurityManager g_securityManager;

// Ends a parse from inside the parser's handlers with a reason of our own.
struct ParseRefusal {
  // Carries a complete message, which parserFailure returns unchanged as the reason of the failed
  // load.
  std::string reason;
};

// Gives the resolver the position of the reference it is asked about, and lets only schema
// documents reach it: the resolver's interface cannot tell a schema from an external entity or DTD,
// which would otherwise be read from beside the document. With validation on, the parser ignores
// setLoadExternalDTD, so this is what keeps a DTD from being opened.
//
// It also refuses elements nested deeper than the limit as soon as their start tag is read, since
// the library's cost grows with the square of the depth, and, when asked to, a document type
// declaration before anything it declares is read, whatever the document's encoding.
class LocatingParser : public XercesDOMParser {
public:
  using XercesDOMParser::XercesDOMParser;
  // The locator follows the scanner's reading position, so it can be fetched before a parse starts
  // and asked for the place later.
  const Locator* locator() const { return getScanner()->getLocator(); }
  void setRefuseDocumentType(bool refuse) { _refuseDocumentType = refuse; }

  InputSource* resolveEntity(XMLResourceIdentifier* resource) override {
    switch (resource->getResourceIdentifierType()) {
    case XMLResourceIdentifier::SchemaGrammar:
    case XMLResourceIdentifier::SchemaImport:
    case XMLResourceIdentifier::SchemaInclude:
    case XMLResourceIdentifier::SchemaRedefine:
      return XercesDOMParser::resolveEntity(resource);
    default:
      // The cast relies on setUp having installed a DOMEntityResolver. Returning null opens
      // nothing, because setUp also disables the parser's default entity resolution.
      static_cast<DOMEntityResolver*>(getEntityResolver())
          ->refuse(xmlText(resource->getSystemId()), "only schema documents are opened");
      return nullptr;
    }
  }

  /// The qualified names of the elements whose children are kept as compact records.
  void setCompactParents(const std::vector<std::string>& names) {
    // Names are converted once per load, so that comparing them at each start tag needs no
    // transcoding.
    _compactParents.clear();
    for (const std::string& name : names) {
      const XmlString text(name);
      _compactParents.push_back(std::basic_string<XMLCh>(static_cast<const XMLCh*>(text)));
    }
  }

  void startDocument() override {
    // A parse that ended in an exception skips the closing events, so leftovers are cleared here;
    // otherwise _compact could still point to records of a document already released.
    _depth = 0;
    _compact = nullptr;
    _compactDepth = 0;
    XercesDOMParser::startDocument();
  }

  void doctypeDecl(const DTDElementDecl& element, const XMLCh* const publicId, const XMLCh* const systemId,
                   const bool hasIntSubset, const bool hasExtSubset) override {
    if (_refuseDocumentType) {
      throw ParseRefusal{"The document carries a document type declaration" + place() +
                         ", which this kind of document may not carry."};
    }
    XercesDOMParser::doctypeDecl(element, publicId, systemId, hasIntSubset, hasExtSubset);
  }

  void startElement(const XMLElementDecl& element, const unsigned int urlId, const XMLCh* const prefix,
                    const RefVectorOf<XMLAttr>& attributes, const XMLSize_t count, const bool isEmpty,
                    const bool isRoot) override {
    // Reading a large document takes seconds: a cancelled load stops at the next element.
    LoadCancellation::throwIfCancelled();
    if (_depth + 1 > XmlSerializer::MaxNestingDepth) {
      throw ParseRefusal{"Elements are nested deeper than " + std::to_string(XmlSerializer::MaxNestingDepth) +
                         " levels" + place() + "."};
    }
    if (!isEmpty) {
      ++_depth;
    }
    // Inside a compact parent the event goes to the records and returns early, so the DOM parser
    // never sees these elements and builds no nodes for them.
    if (_compact) {
      keep([&] {
        XMLScanner* const scanner = getScanner();
        _compact->startElement(urlId != scanner->getEmptyNamespaceId() ? scanner->getURIText(urlId) : nullptr,
                               qualifiedName(prefix, element));
        for (XMLSize_t index = 0; index < count; ++index) {
          const XMLAttr* const attribute = attributes.elementAt(index);
          // As the DOM parser does: a default namespace declaration is in the xmlns namespace.
          const unsigned int uriId = XMLString::equals(attribute->getName(), XMLUni::fgXMLNSString)
                                         ? scanner->getXMLNSNamespaceId()
                                         : attribute->getURIId();
          _compact->attribute(uriId != scanner->getEmptyNamespaceId() ? scanner->getURIText(uriId) : nullptr,
                              attribute->getQName(), attribute->getValue());
        }
        // The scanner sends no separate end event for an empty element, so its record is closed at
        // once and _compactDepth stays as it was.
        if (isEmpty) {
          _compact->endElement();
        }
      });
      if (!isEmpty) {
        ++_compactDepth;
      }
      return;
    }
    XercesDOMParser::startElement(element, urlId, prefix, attributes, count, isEmpty, isRoot);
    // This must follow the base call, which creates the element that getCurrentNode returns. An
    // empty element is passed over because it has no children to keep.
    if (!isEmpty && !_compactParents.empty() && isCompactParent(qualifiedName(prefix, element))) {
      // The unique_ptr hands the records over to attach; _compact is a plain pointer used only
      // until the parent's end tag.
      _compact = CompactElements::attach(static_cast<DOMElement*>(getCurrentNode()),
                                         std::unique_ptr<CompactElements>(new CompactElements()));
      _compactDepth = 0;
    }
  }

  void endElement(const XMLElementDecl& element, const unsigned int urlId, const bool isRoot,
                  const XMLCh* const prefix) override {
    if (_depth > 0) {
      --_depth;
    }
    // _compactDepth tells the end of an inner element from the end of the compact parent. For
    // <list><a><b/></a></list> with "list" compact, <a> raises it to 1, <b/> leaves it alone and
    // </a> lowers it to 0. </list> then finds 0, clears _compact and goes on to the DOM parser,
    // which opened that element.
    if (_compact) {
      if (_compactDepth > 0) {
        --_compactDepth;
        keep([&] { _compact->endElement(); });
        return;
      }
      _compact = nullptr; // the compact parent itself ends
    }
    XercesDOMParser::endElement(element, urlId, isRoot, prefix);
  }

  void docCharacters(const XMLCh* const chars, const XMLSize_t length, const bool cdataSection) override {
    if (_compact) {
      keep([&] { _compact->characters(chars, length, cdataSection); });
      return;
    }
    XercesDOMParser::docCharacters(chars, length, cdataSection);
  }

  // Whitespace between elements, processing instructions and comments are not recorded inside a
  // compact parent; these three handlers drop them there and forward them elsewhere.
  void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length, const bool cdataSection) override {
    if (!_compact) {
      XercesDOMParser::ignorableWhitespace(chars, length, cdataSection);
    }
  }

  void docPI(const XMLCh* const target, const XMLCh* const data) override {
    if (!_compact) {
      XercesDOMParser::docPI(target, data);
    }
  }

  void docComment(const XMLCh* const comment) override {
    if (!_compact) {
      XercesDOMParser::docComment(comment);
    }
  }

private:
  // Gives a fragment that starts with a space, or nothing without a locator, so the messages read
  // correctly either way.
  std::string place() const {
    const Locator* const at = locator();
    if (!at) {
      return std::string();
    }
    return " at line " + std::to_string(at->getLineNumber()) + ", column " +
           std::to_string(at->getColumnNumber());
  }

  // The element's name as the document writes it: a declaration of a schema knows only the
  // local name.
  const XMLCh* qualifiedName(const XMLCh* prefix, const XMLElementDecl& element) {
    // Prefix "p" and local name "item" give "p:item". The result points either into the
    // declaration or into _name, so it holds only until the next prefixed name is made.
    if (!prefix || !*prefix) {
      return element.getBaseName();
    }
    _name.assign(prefix);
    _name.push_back(u':');
    _name.append(element.getBaseName());
    return _name.c_str();
  }

  // Names are compared as the document writes them, prefix included: a configured "list" does not
  // match "p:list".
  bool isCompactParent(const XMLCh* name) const {
    for (const std::basic_string<XMLCh>& parent : _compactParents) {
      if (XMLString::equals(parent.c_str(), name)) {
        return true;
      }
    }
    return false;
  }

  // Runs a change of the compact records; texts beyond their bound end the parse.
  template <class Change> void keep(Change change) {
    try {
      change();
    } catch (const std::length_error& e) {
      throw ParseRefusal{std::string(e.what()) + place()};
    }
  }

  std::size_t _depth = 0;
  bool _refuseDocumentType = false;
  std::vector<std::basic_string<XMLCh>> _compactParents;
  CompactElements* _compact = nullptr; // the records of the compact parent being read
  std::size_t _compactDepth = 0;       // elements open inside it
  std::basic_string<XMLCh> _name;      // the last qualified name made
};

// Collects written bytes in a text, which counts them in 64 bits.
class StringFormatTarget : public XMLFormatTarget {
public:
  // Only a reference is kept, so the text must outlive the target; saveToString declares it first
  // for that reason.
  explicit StringFormatTarget(std::string& text) : _text(text) {}
  void writeChars(const XMLByte* const bytes, const XMLSize_t count, XMLFormatter* const) override {
    _text.append(reinterpret_cast<const char*>(bytes), count);
  }

private:
  std::string& _text;
};

std::string domExceptionReason(const char* lead, const DOMException& e) {
  std::ostringstream reason;
  reason << lead << e.code << "\n";
  XMLCh message[2048];
  // The limit of 2047 leaves one unit of the buffer for the terminator. If the library has no
  // message for the code, the reason holds the code alone.
  if (DOMImplementation::loadDOMExceptionMsg(e.code, message, 2047)) {
    reason << "Message: " << xmlText(message) << "\n";
  }
  return reason.str();
}

// Runs a parse and turns what the parser throws into the reason of the failure, or an empty text.
template <class Parse> std::string parserFailure(Parse parse) {
  // Nothing thrown by the parse gets past this function, so callers can clean up before raising
  // their own exception. A cancelled load is reported the same way, with its own text as the
  // reason.
  try {
    parse();
    return std::string();
  } catch (const ParseRefusal& refusal) {
    return refusal.reason;
  } catch (const OutOfMemoryException&) {
    return "Out of memory.";
  } catch (const XMLException& e) {
    return "Parser error. Message: " + xmlText(e.getMessage());
  } catch (const DOMException& e) {
    return domExceptionReason("Parser error. Exception code: ", e);
  } catch (const LoadCancelled& e) {
    return e.what();
  } catch (...) {
    return "An unspecified error occurred during parsing";
  }
}

// Runs a write, which answers the reason of a failure or an empty text, and turns what the writer or
// the library throws into such a reason.
template <class Write> std::string writerFailure(Write write) {
  try {
    return write();
  } catch (const XMLException& e) {
    return "DOM Writer error. Message: " + xmlText(e.getMessage());
  } catch (const DOMException& e) {
    return domExceptionReason("DOM writer error. Exception code: ", e);
  } catch (const tyk::core::Exception& e) {
    return e.what();
  } catch (...) {
    return "An unspecified error occurred saving";
  }
}

} // namespace

XmlSerializer::XmlSerializer() {
  if (_ref_counter > 0) {
    checkThread();
    ++_ref_counter;
    return;
  }
  // The counter is set only after setUp returns. If setUp throws, it stays 0 and the next
  // serializer tries the whole set-up again.
  setUp();
  _ref_counter = 1;
}

XmlSerializer::~XmlSerializer() {
  if (_ref_counter == 0) {
    return;
  }
  if (--_ref_counter == 0) {
    tearDown();
  }
}

void XmlSerializer::checkThread() {
  // After a tear-down the owner is the default thread id, which no running thread has, so calls
  // are then refused on every thread.
  if (std::this_thread::get_id() != g_owner.load()) {
    throw Exception("The XML serializer is used from a thread other than the one that set it up.");
  }
}

void XmlSerializer::setUp() {
  // Initialisation has its own try block because tearDown calls Terminate, which must pair with an
  // Initialize that succeeded.
  try {
    XMLPlatformUtils::Initialize(XMLUni::fgXercescDefaultLocale, nullptr, nullptr,
                                 XMLPlatformUtils::fgMemoryManager);
  } catch (const XMLException& e) {
    throw ErrorInitializingXmlParserException(xmlText(e.getMessage()));
  }
  // On any failure below, everything made so far is undone, so the next serializer starts clean.
  try {
    // Asking for the "LS" feature is what permits the casts to DOMImplementationLS below.
    static const XMLCh ls[] = {u'L', u'S', 0};
    _impl = DOMImplementationRegistry::getDOMImplementation(ls);
    if (!_impl) {
      throw Exception("The XML library offers no DOM implementation with load and save.");
    }
    // The static type is XercesDOMParser, but the load functions cast the pointer back to
    // LocatingParser, so no other parser class may be stored here.
    _parser = new LocatingParser(nullptr, XMLPlatformUtils::fgMemoryManager, nullptr);
    _parser->setCreateCommentNodes(false);
    // Validity errors do not end the parse; they collect in _errorHandler, which the load
    // functions check afterwards.
    _parser->setValidationScheme(XercesDOMParser::Val_Always);
    _parser->setDoNamespaces(true);
    _parser->setDoSchema(true);
    _parser->setValidationSchemaFullChecking(true);
    _parser->setErrorHandler(&_errorHandler);
    _parser->setEntityResolver(&_globalEntityResolver);
    // Nothing a document names is opened unless the resolver hands it over.
    _parser->setDisableDefaultEntityResolution(true);
    _parser->setLoadExternalDTD(false);
    // Caps the number of entity expansions in a parse, so nested entities cannot make a small
    // document grow without bound.
    g_securityManager.setEntityExpansionLimit(EntityExpansionLimit);
    _parser->setSecurityManager(&g_securityManager);

    _writer = static_cast<DOMImplementationLS*>(_impl)->createLSSerializer();
    _outputDesc = static_cast<DOMImplementationLS*>(_impl)->createLSOutput();
    static const XMLCh utf8[] = {u'U', u'T', u'F', u'-', u'8', 0};
    _outputDesc->setEncoding(utf8);

    DOMConfiguration* config = _writer->getDomConfig();
    config->setParameter(XMLUni::fgDOMErrorHandler,
                         static_cast<XERCES_CPP_NAMESPACE::DOMErrorHandler*>(&_domErrorHandler));
    for (const XMLCh* parameter :
         {XMLUni::fgDOMWRTSplitCdataSections, XMLUni::fgDOMWRTDiscardDefaultContent,
          XMLUni::fgDOMWRTFormatPrettyPrint, XMLUni::fgDOMWRTBOM, XMLUni::fgDOMXMLDeclaration}) {
      // Setting an unsupported parameter throws a DOMException, which would make the whole set-up
      // fail, so each one is asked about first.
      if (config->canSetParameter(parameter, true)) {
        config->setParameter(parameter, true);
      }
    }
    g_owner = std::this_thread::get_id();
  } catch (const std::exception& e) {
    tearDown();
    throw ErrorInitializingXmlParserException(e.what());
  } catch (const XMLException& e) {
    const std::string reason = xmlText(e.getMessage());
    tearDown();
    throw ErrorInitializingXmlParserException(reason);
  } catch (const DOMException& e) {
    // The message is loaded from the library, so the reason must be built before tearDown
    // terminates it.
    const std::string reason = domExceptionReason("Exception code: ", e);
    tearDown();
    throw ErrorInitializingXmlParserException(reason);
  } catch (...) {
    tearDown();
    throw ErrorInitializingXmlParserException("An unspecified error occurred during set-up");
  }
}

void XmlSerializer::tearDown() {
  // The parser, writer and output must be gone before Terminate, since they use the library's
  // memory. The null checks let this run on a half-finished set-up. _impl is only forgotten,
  // because the library owns it.
  delete _parser;
  _parser = nullptr;
  if (_writer) {
    _writer->release();
    _writer = nullptr;
  }
  if (_outputDesc) {
    _outputDesc->release();
    _outputDesc = nullptr;
  }
  _impl = nullptr;
  g_owner = std::thread::id();
  XMLPlatformUtils::Terminate();
}

DOMDocument* XmlSerializer::load(const boost::filesystem::path& file, bool adopt) {
  checkThread();
  std::unique_ptr<LocalFileInputSource> source;
  try {
    // The source only names the file; it is opened when the parser starts reading, so a missing
    // file shows up in loadFromInputSource.
    source.reset(new LocalFileInputSource(pathToXmlString(file)));
  } catch (const XMLException& e) {
    throw ErrorLoadingXmlFileException(file, "Parser error. Message: " + xmlText(e.getMessage()));
  } catch (const Exception& e) {
    throw ErrorLoadingXmlFileException(file, e.what());
  }
  return loadFromInputSource(*source, adopt, file);
}

DOMDocument* XmlSerializer::loadFromMem(const char* data, int size, bool adopt,
                                        const boost::filesystem::path& file) {
  checkThread();
  if (!data || size < 0) {
    throw ErrorLoadingXmlFileException(file, "No data to parse.");
  }
  static const XMLCh noId[] = {0};
  // The last argument leaves the buffer with the caller. It has to stay valid only during this
  // call, as the parse finishes before the return.
  MemBufInputSource source(reinterpret_cast<const XMLByte*>(data), static_cast<XMLSize_t>(size), noId, false);
  return loadFromInputSource(source, adopt, file);
}

DOMDocument* XmlSerializer::loadFromMem(const std::string& text, bool adopt,
                                        const boost::filesystem::path& file) {
  checkThread();
  static const XMLCh noId[] = {0};
  MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), static_cast<XMLSize_t>(text.size()),
                           noId, false);
  return loadFromInputSource(source, adopt, file);
}

DOMDocument* XmlSerializer::loadFromMem(const tyk::core::memory::ByteArray& bytes, bool adopt,
                                        const boost::filesystem::path& file) {
  return loadFromMem(bytes.constData_s(), bytes.size(), adopt, file);
}

DOMDocument* XmlSerializer::loadFromInputSource(InputSource& source, bool adopt,
                                                const boost::filesystem::path& file) {
  checkThread();
  // The handler is shared, so errors left from an earlier document would otherwise make this load
  // fail.
  _errorHandler.resetErrors();
  // The parser is shared too, and cacheGrammar changes this setting, so both settings are passed
  // again before each load.
  static_cast<LocatingParser*>(_parser)->setRefuseDocumentType(_refuseDocumentType);
  static_cast<LocatingParser*>(_parser)->setCompactParents(_compactParents);
  _globalEntityResolver.beginDocument(file.parent_path(), &_errorHandler,
                                      static_cast<LocatingParser*>(_parser)->locator());
  DOMDocument* document = nullptr;
  std::string failure = parserFailure([&] {
    _parser->parse(source);
    // With `adopt` the caller owns the document and must release it. Otherwise the parser keeps
    // it, and the pointer is good only until releaseDocuments or the tear-down.
    document = adopt ? _parser->adoptDocument() : _parser->getDocument();
  });
  // Reached even when the parse fails, because parserFailure catches everything, so each
  // beginDocument gets its endDocument.
  _globalEntityResolver.endDocument();
  if (failure.empty() && _errorHandler.getSawErrors()) {
    failure = _errorHandler.getErrorMessage();
  }
  if (!failure.empty()) {
    // A document that failed is released at once; nothing half-read stays behind.
    if (!document || !adopt) {
      document = _parser->adoptDocument();
    }
    if (document) {
      document->release();
    }
    throw ErrorLoadingXmlFileException(file, failure);
  }
  return document;
}

void XmlSerializer::save(DOMDocument* document, const boost::filesystem::path& file) {
  checkThread();
  _domErrorHandler.resetErrors();
  if (!document) {
    throw ErrorSavingXmlFileException(file, "No document to save.");
  }
  // The lambda writes to the temporary path it receives and answers with the reason of a failure,
  // or an empty text on success.
  AtomicFileWriter::replace(file, [document](const std::string& temporary) {
    return writerFailure([&temporary, document] {
      // The target is destroyed when the inner lambda returns, so the temporary file is closed
      // before replace gets the answer.
      LocalFileFormatTarget target(pathToXmlString(temporary));
      return writeTo(document, target);
    });
  });
}

tyk::core::memory::ByteArray XmlSerializer::saveToMem(DOMDocument* document) {
  std::string text = saveToString(document);
  // The byte array counts in int. With a 32-bit int, a text of 2147483648 bytes would turn into a
  // negative size in the cast below, so it is refused here.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw Exception("The document takes " + std::to_string(text.size()) +
                    " bytes, more than a byte array holds (" +
                    std::to_string(std::numeric_limits<int>::max()) + ").");
  }
  return tyk::core::memory::ByteArray(text.data(), static_cast<int>(text.size()));
}

std::string XmlSerializer::saveToString(DOMDocument* document) {
  checkThread();
  _domErrorHandler.resetErrors();
  if (!document) {
    throw Exception("No document to save.");
  }
  std::string text;
  // A failed write may leave part of the document in `text`; it is discarded, and only the
  // exception leaves the function.
  const std::string failure = writerFailure([&text, document] {
    StringFormatTarget target(text);
    return writeTo(document, target);
  });
  if (failure.empty()) {
    return text;
  }
  throw Exception(failure);
}

std::string XmlSerializer::writeTo(DOMDocument* document, XMLFormatTarget& target) {
  // The shared output descriptor keeps a bare pointer to a target that lives in the caller's
  // scope. It is cleared on the normal and on the throwing path, so no dangling pointer stays
  // behind.
  _outputDesc->setByteStream(&target);
  bool written = false;
  try {
    written = _writer->write(document, _outputDesc);
  } catch (...) {
    _outputDesc->setByteStream(nullptr);
    throw;
  }
  _outputDesc->setByteStream(nullptr);
  // Flushed here because a file target's destructor swallows write errors.
  target.flush();
  // Lesser errors do not spoil a write that returned true; only severe ones do. Once the write
  // counts as failed, any recorded error supplies the message.
  if (written && !_domErrorHandler.getSawSevereErrors()) {
    return std::string();
  }
  return _domErrorHandler.getSawErrors() ? _domErrorHandler.getErrorMessage()
                                         : std::string("The DOM writer reported a failure.");
}

// Null while no serializer is alive; the caller must not release the result.
DOMImplementation* XmlSerializer::getDOMImplementation() { return _impl; }

void XmlSerializer::releaseDocuments() {
  checkThread();
  // Frees the documents the parser still owns, so pointers from loads without `adopt` become
  // invalid; adopted documents are unaffected.
  _parser->resetDocumentPool();
}

void XmlSerializer::addGlobalEntityResolverSearchPath(const boost::filesystem::path& folder) {
  // The resolver is static, so the folder serves all serializers, and tearDown does not remove it.
  _globalEntityResolver.addSearchPath(folder);
}

void XmlSerializer::cacheGrammar(const std::string& schemaFileName) {
  checkThread();
  // Resolved before a document is begun, so only the schema folders are searched.
  std::unique_ptr<InputSource> source(
      _globalEntityResolver.resolveEntity(nullptr, XmlString(schemaFileName.c_str())));
  if (!source) {
    throw ErrorLoadingXmlFileException(schemaFileName, "The schema is not in any schema folder.");
  }
  // The folder of the schema that was found is passed to beginDocument, as a document's folder is
  // in a load.
  const boost::filesystem::path schema = xmlText(source->getSystemId());
  _errorHandler.resetErrors();
  // A schema is read whatever the last document's kind refused.
  static_cast<LocatingParser*>(_parser)->setRefuseDocumentType(false);
  _globalEntityResolver.beginDocument(schema.parent_path(), &_errorHandler,
                                      static_cast<LocatingParser*>(_parser)->locator());
  Grammar* grammar = nullptr;
  std::string failure =
      parserFailure([&] { grammar = _parser->loadGrammar(*source, Grammar::SchemaGrammarType, true); });
  _globalEntityResolver.endDocument();
  if (failure.empty() && _errorHandler.getSawErrors()) {
    failure = _errorHandler.getErrorMessage();
  }
  // A null grammar counts as a failure even when the handler recorded no error.
  if (failure.empty() && !grammar) {
    failure = "The schema could not be read.";
  }
  if (!failure.empty()) {
    throw ErrorLoadingXmlFileException(schema, failure);
  }
  // Later parses use the cached grammars from here on. The cache goes with the parser, so after a
  // tear-down and a new set-up the schemas must be cached again.
  _parser->useCachedGrammarInParse(true);
}

} // namespace util
