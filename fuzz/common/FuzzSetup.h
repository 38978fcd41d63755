#ifndef FUZZ_COMMON_FUZZSETUP_H
#define FUZZ_COMMON_FUZZSETUP_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace util {
class XmlSerializer;
}

namespace fuzz {

/// What every fuzz target needs once per process: the XML platform and the UTF-8 transcoder, one
/// long-lived serializer, the schema folders registered, the navigation kinds known to the
/// converter. At exit the type catalogue is emptied before the XML library goes, because its texts
/// are owned by that library.
class FuzzSetup {
public:
  /// Sets everything up on the first call.
  static FuzzSetup& instance();
  ~FuzzSetup();

  util::XmlSerializer& serializer() { return *_serializer; }

  /// Parses a document held in memory; null when the loader refuses it (a refusal is a normal
  /// answer to hostile input, not a finding).
  XERCES_CPP_NAMESPACE::DOMDocument* load(const std::uint8_t* data, std::size_t size);

  /// Wraps `body` in a root element that accepts any content below it, with the prefixes the
  /// readers use bound, and parses it; null when refused. The readers get the root's children.
  XERCES_CPP_NAMESPACE::DOMDocument* loadBody(const std::uint8_t* data, std::size_t size);

  /// Loads the body as loadBody does and hands the root and each of its child elements to `read`;
  /// an error a reader reports with an exception ends the input.
  void readBody(const std::uint8_t* data, std::size_t size,
                const std::function<void(XERCES_CPP_NAMESPACE::DOMElement*)>& read);

private:
  FuzzSetup();
  std::unique_ptr<util::XmlSerializer> _serializer;
};

/// Releases a parsed document when it goes out of scope.
class DocumentHolder {
public:
  explicit DocumentHolder(XERCES_CPP_NAMESPACE::DOMDocument* document) : _document(document) {}
  DocumentHolder(const DocumentHolder&) = delete;
  DocumentHolder& operator=(const DocumentHolder&) = delete;
  ~DocumentHolder();
  XERCES_CPP_NAMESPACE::DOMDocument* get() const { return _document; }
  /// The root element's first child element, or null.
  XERCES_CPP_NAMESPACE::DOMElement* firstChild() const;

private:
  XERCES_CPP_NAMESPACE::DOMDocument* _document;
};

/// Stops the process with a message; used for broken properties that are no crash by themselves.
[[noreturn]] void fail(const std::string& what);

} // namespace fuzz

#endif
