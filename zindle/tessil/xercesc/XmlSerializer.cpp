#include "tessil/xercesc/XmlSerializer.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/filesystem/operations.hpp>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/LocalFileFormatTarget.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "tessil/ErrorInitializingXmlParserException.h"
#include "tessil/ErrorLoadingXmlFileException.h"
#include "tessil/ErrorSavingXmlFileException.h"
#include "tessil/Exception.h"
#include "tessil/LoadCancellation.h"
#include "tyk/core/Exception.h"
#include "tessil/PathConversions.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/DOMEntityResolver.h"
#include "tessil/xercesc/DOMErrorHandler.h"
#include "tessil/xercesc/DOMTreeErrorReporter.h"
#include "tessil/xercesc/XmlText.h"

using namespace XERCES_CPP_NAMESPACE;

namespace util {

std::uint32_t XmlSerializer::_ref_counter = 0;
DOMImplementation* XmlSerializer::_impl = nullptr;
XercesDOMParser* XmlSerializer::_parser = nullptr;
DOMLSSerializer* XmlSerializer::_writer = nullptr;
DOMLSOutput* XmlSerializer::_outputDesc = nullptr;
DOMEntityResolver XmlSerializer::_globalEntityResolver;
DOMTreeErrorReporter XmlSerializer::_errorHandler;
DOMErrorHandler XmlSerializer::_domErrorHandler;

namespace {

// The thread that set the shared parser up; the XML library's objects are not thread-safe.
std::atomic<std::thread::id> g_owner{std::thread::id()};
SecurityManager g_securityManager;

// Gives the resolver the position of the reference it is asked about, and lets only schema
// documents reach it: the resolver's interface cannot tell a schema from an external entity or DTD,
// which would otherwise be read from beside the document. With validation on, the parser ignores
// setLoadExternalDTD, so this is what keeps a DTD from being opened.
class LocatingParser : public XercesDOMParser {
public:
  using XercesDOMParser::XercesDOMParser;
  const Locator* locator() const { return getScanner()->getLocator(); }

  // Reading a large document takes seconds: a cancelled load stops at the next element.
  void startElement(const XMLElementDecl& declaration, const unsigned int urlId, const XMLCh* const prefix,
                    const RefVectorOf<XMLAttr>& attributes, const XMLSize_t count, const bool isEmpty,
                    const bool isRoot) override {
    LoadCancellation::throwIfCancelled();
    XercesDOMParser::startElement(declaration, urlId, prefix, attributes, count, isEmpty, isRoot);
  }

  InputSource* resolveEntity(XMLResourceIdentifier* resource) override {
    switch (resource->getResourceIdentifierType()) {
    case XMLResourceIdentifier::SchemaGrammar:
    case XMLResourceIdentifier::SchemaImport:
    case XMLResourceIdentifier::SchemaInclude:
    case XMLResourceIdentifier::SchemaRedefine:
      return XercesDOMParser::resolveEntity(resource);
    default:
      static_cast<DOMEntityResolver*>(getEntityResolver())
          ->refuse(xmlText(resource->getSystemId()), "only schema documents are opened");
      return nullptr;
    }
  }
};

std::string domExceptionReason(const char* lead, const DOMException& e) {
  std::ostringstream reason;
  reason << lead << e.code << "\n";
  XMLCh message[2048];
  if (DOMImplementation::loadDOMExceptionMsg(e.code, message, 2047)) {
    reason << "Message: " << xmlText(message) << "\n";
  }
  return reason.str();
}

// Runs a parse and turns what the parser throws into the reason of the failure, or an empty text.
template <class Parse> std::string parserFailure(Parse parse) {
  try {
    parse();
    return std::string();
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

std::string systemError(int error) { return std::strerror(error); }

// A file name in the target's folder that no other save uses at the same time.
int createTemporary(const boost::filesystem::path& file, std::string& name) {
  static std::atomic<unsigned> counter{0};
  const boost::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::ostringstream leaf;
    leaf << "." << file.filename().string() << ".tmp" << getpid() << "_" << counter++;
    name = (folder / leaf.str()).string();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      return fd;
    }
  }
  errno = EEXIST;
  return -1;
}

bool syncFile(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

// The file a save replaces: a symbolic link is followed (also through further
// links, and when its target does not exist yet), so that the link stays and
// its target gets the new contents.
boost::filesystem::path saveTarget(const boost::filesystem::path& file) {
  boost::filesystem::path target = file;
  for (int hop = 0; hop < 40; ++hop) {
    boost::system::error_code error;
    if (!boost::filesystem::is_symlink(boost::filesystem::symlink_status(target, error))) {
      return target;
    }
    const boost::filesystem::path next = boost::filesystem::read_symlink(target, error);
    if (error) {
      return target;
    }
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

// Makes a rename in the folder durable; a file system that cannot sync
// folders is taken as it is.
bool syncFolder(const boost::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  return ::close(fd) == 0 && synced;
}

} // namespace

XmlSerializer::XmlSerializer() {
  if (_ref_counter > 0) {
    checkThread();
    ++_ref_counter;
    return;
  }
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
  if (std::this_thread::get_id() != g_owner.load()) {
    throw Exception("The XML serializer is used from a thread other than the one that set it up.");
  }
}

void XmlSerializer::setUp() {
  try {
    XMLPlatformUtils::Initialize(XMLUni::fgXercescDefaultLocale, nullptr, nullptr,
                                 XMLPlatformUtils::fgMemoryManager);
  } catch (const XMLException& e) {
    throw ErrorInitializingXmlParserException(xmlText(e.getMessage()));
  }
  // On any failure below, everything made so far is undone, so the next serializer starts clean.
  try {
    static const XMLCh ls[] = {u'L', u'S', 0};
    _impl = DOMImplementationRegistry::getDOMImplementation(ls);
    if (!_impl) {
      throw Exception("The XML library offers no DOM implementation with load and save.");
    }
    _parser = new LocatingParser(nullptr, XMLPlatformUtils::fgMemoryManager, nullptr);
    _parser->setCreateCommentNodes(false);
    _parser->setValidationScheme(XercesDOMParser::Val_Always);
    _parser->setDoNamespaces(true);
    _parser->setDoSchema(true);
    _parser->setValidationSchemaFullChecking(true);
    _parser->setErrorHandler(&_errorHandler);
    _parser->setEntityResolver(&_globalEntityResolver);
    // Nothing a document names is opened unless the resolver hands it over.
    _parser->setDisableDefaultEntityResolution(true);
    _parser->setLoadExternalDTD(false);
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
    const std::string reason = domExceptionReason("Exception code: ", e);
    tearDown();
    throw ErrorInitializingXmlParserException(reason);
  } catch (...) {
    tearDown();
    throw ErrorInitializingXmlParserException("An unspecified error occurred during set-up");
  }
}

void XmlSerializer::tearDown() {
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
  MemBufInputSource source(reinterpret_cast<const XMLByte*>(data), static_cast<XMLSize_t>(size), noId, false);
  return loadFromInputSource(source, adopt, file);
}

DOMDocument* XmlSerializer::loadFromMem(const tyk::core::memory::ByteArray& bytes, bool adopt,
                                        const boost::filesystem::path& file) {
  return loadFromMem(bytes.constData_s(), bytes.size(), adopt, file);
}

DOMDocument* XmlSerializer::loadFromInputSource(InputSource& source, bool adopt,
                                                const boost::filesystem::path& file) {
  checkThread();
  _errorHandler.resetErrors();
  _globalEntityResolver.beginDocument(file.parent_path(), &_errorHandler,
                                      static_cast<LocatingParser*>(_parser)->locator());
  DOMDocument* document = nullptr;
  std::string failure = parserFailure([&] {
    _parser->parse(source);
    document = adopt ? _parser->adoptDocument() : _parser->getDocument();
  });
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
  const boost::filesystem::path target = saveTarget(file);
  std::string temporary;
  const int fd = createTemporary(target, temporary);
  if (fd < 0) {
    const boost::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    throw ErrorSavingXmlFileException(file, "Cannot create a temporary file in \"" + folder.string() +
                                                "\": " + systemError(errno));
  }
  struct stat previous;
  if (::stat(target.c_str(), &previous) == 0 && S_ISREG(previous.st_mode)) {
    ::fchmod(fd, previous.st_mode & 07777);
  }
  ::close(fd);

  std::string failure = writerFailure([&temporary, document] {
    LocalFileFormatTarget target(pathToXmlString(temporary));
    return writeTo(document, target);
  });
  if (failure.empty() && !syncFile(temporary)) {
    failure = "Cannot write \"" + temporary + "\": " + systemError(errno);
  }
  if (failure.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) {
    failure = "Cannot replace the file: " + systemError(errno);
  }
  if (!failure.empty()) {
    ::unlink(temporary.c_str());
    throw ErrorSavingXmlFileException(file, failure);
  }
  const boost::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  if (!syncFolder(folder)) {
    throw ErrorSavingXmlFileException(file, "Cannot sync the folder \"" + folder.string() +
                                                "\": " + systemError(errno));
  }
}

tyk::core::memory::ByteArray XmlSerializer::saveToMem(DOMDocument* document) {
  checkThread();
  _domErrorHandler.resetErrors();
  if (!document) {
    throw Exception("No document to save.");
  }
  tyk::core::memory::ByteArray bytes;
  const std::string failure = writerFailure([&bytes, document] {
    MemBufFormatTarget target(1023);
    const std::string reason = writeTo(document, target);
    if (reason.empty()) {
      bytes = tyk::core::memory::ByteArray(reinterpret_cast<const char*>(target.getRawBuffer()),
                                           static_cast<int>(target.getLen()));
    }
    return reason;
  });
  if (failure.empty()) {
    return bytes;
  }
  throw Exception(failure);
}

std::string XmlSerializer::writeTo(DOMDocument* document, XMLFormatTarget& target) {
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
  if (written && !_domErrorHandler.getSawSevereErrors()) {
    return std::string();
  }
  return _domErrorHandler.getSawErrors() ? _domErrorHandler.getErrorMessage()
                                         : std::string("The DOM writer reported a failure.");
}

DOMImplementation* XmlSerializer::getDOMImplementation() { return _impl; }

void XmlSerializer::releaseDocuments() {
  checkThread();
  _parser->resetDocumentPool();
}

void XmlSerializer::addGlobalEntityResolverSearchPath(const boost::filesystem::path& folder) {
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
  const boost::filesystem::path schema = xmlText(source->getSystemId());
  _errorHandler.resetErrors();
  _globalEntityResolver.beginDocument(schema.parent_path(), &_errorHandler,
                                      static_cast<LocatingParser*>(_parser)->locator());
  Grammar* grammar = nullptr;
  std::string failure =
      parserFailure([&] { grammar = _parser->loadGrammar(*source, Grammar::SchemaGrammarType, true); });
  _globalEntityResolver.endDocument();
  if (failure.empty() && _errorHandler.getSawErrors()) {
    failure = _errorHandler.getErrorMessage();
  }
  if (failure.empty() && !grammar) {
    failure = "The schema could not be read.";
  }
  if (!failure.empty()) {
    throw ErrorLoadingXmlFileException(schema, failure);
  }
  _parser->useCachedGrammarInParse(true);
}

} // namespace util
