/*
 * Converts between 8-bit text and UTF-16 through Xerces, with each result allocated by the
 * library's memory manager and meant to be freed with xmlRelease. Both directions ask
 * XmlString::transcoder() for the encoding and fall back to the local code page when it is null.
 * Library exceptions leave as util::Exception, and the library must be initialised before anything
 * is allocated.
 */
#include "tessil/xercesc/Transcode.h"

#include <cstring>

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include "tessil/Exception.h"
#include "tessil/XmlString.h"

using namespace XERCES_CPP_NAMESPACE;

namespace util {
namespace detail {

namespace {

// Messages of the library are plain ASCII; a local conversion avoids recursing into the
// transcoder whose failure is being reported.
std::string asciiOf(const XMLCh* text) {
  std::string result;
  for (; text && *text; ++text) {
    result += *text < 0x80 ? static_cast<char>(*text) : '?';
  }
  return result;
}

std::string encodingOf(XMLTranscoder* transcoder) {
  return transcoder ? asciiOf(transcoder->getEncodingName()) : std::string("the local code page");
}

} // namespace

MemoryManager* xmlMemoryManager() {
  if (!XMLPlatformUtils::fgMemoryManager) {
    throw Exception("The XML library is not initialised.");
  }
  return XMLPlatformUtils::fgMemoryManager;
}

void xmlRelease(void* text) {
  if (text && XMLPlatformUtils::fgMemoryManager) {
    XMLPlatformUtils::fgMemoryManager->deallocate(text);
  }
}

std::size_t xmlLength(const char16_t* text) {
  std::size_t length = 0;
  if (text) {
    while (text[length]) {
      ++length;
    }
  }
  return length;
}

char16_t* xmlCopy(const char16_t* text, std::size_t length) {
  // One extra unit holds the terminator: a length of 3 takes 4 units, or 8 bytes. With length 0
  // the source is not touched and may be null.
  char16_t* copy = static_cast<char16_t*>(xmlMemoryManager()->allocate((length + 1) * sizeof(char16_t)));
  if (length) {
    std::memcpy(copy, text, length * sizeof(char16_t));
  }
  copy[length] = 0;
  return copy;
}

char16_t* xmlTranscodeFrom(const char* text, std::size_t length) {
  MemoryManager* manager = xmlMemoryManager();
  XMLTranscoder* transcoder = XmlString::transcoder();
  try {
    // This path relies on the terminating zero and does not use `length`, so the text ends at its
    // first zero.
    if (!transcoder) {
      XMLCh* result = XMLString::transcode(text, manager);
      if (!result) {
        throw Exception("Cannot convert text to UTF-16 in the local code page.");
      }
      return result;
    }
    // Empty text still yields an allocated, terminated string, so callers release every result in
    // the same way.
    if (length == 0) {
      return xmlCopy(u"", 0);
    }
    TranscodeFromStr converted(reinterpret_cast<const XMLByte*>(text), length, transcoder, manager);
    // adopt() hands the buffer to the caller; without it the destructor of `converted` would free
    // the text being returned.
    return converted.adopt();
  } catch (const XMLException& e) {
    throw Exception("Cannot convert text from " + encodingOf(transcoder) + ": " + asciiOf(e.getMessage()));
  }
}

char* xmlTranscodeTo(const char16_t* text, std::size_t length) {
  MemoryManager* manager = xmlMemoryManager();
  XMLTranscoder* transcoder = XmlString::transcoder();
  try {
    if (!transcoder) {
      char* result = XMLString::transcode(text, manager);
      if (!result) {
        throw Exception("Cannot convert text from UTF-16 to the local code page.");
      }
      return result;
    }
    if (length == 0) {
      char* empty = static_cast<char*>(manager->allocate(1));
      empty[0] = 0;
      return empty;
    }
    // Unlike the code page path above, this one converts exactly `length` units and does not look
    // for a terminator.
    TranscodeToStr converted(text, length, transcoder, manager);
    return reinterpret_cast<char*>(converted.adopt());
  } catch (const XMLException& e) {
    throw Exception("Cannot convert text to " + encodingOf(transcoder) + ": " + asciiOf(e.getMessage()));
  }
}

} // namespace detail
} // namespace util
