#ifndef TESSIL_XERCESC_TRANSCODE_H
#define TESSIL_XERCESC_TRANSCODE_H

#include <cstddef>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class MemoryManager;
XERCES_CPP_NAMESPACE_END

namespace util {
namespace detail {

/// The XML library's memory manager; throws util::Exception while the library is not initialised,
/// because every allocation before that point would crash.
XERCES_CPP_NAMESPACE::MemoryManager* xmlMemoryManager();

/// Releases text allocated through the XML library. Text that outlives the library is leaked
/// rather than handed to a manager that no longer exists.
void xmlRelease(void* text);

/// Allocates a zero-terminated copy of `length` code units.
char16_t* xmlCopy(const char16_t* text, std::size_t length);

/// 8-bit text to newly allocated UTF-16 text; throws util::Exception on text that the encoding
/// cannot represent. Texts of any length convert completely.
char16_t* xmlTranscodeFrom(const char* text, std::size_t length);

/// UTF-16 text to newly allocated 8-bit text; throws util::Exception on unconvertible text.
char* xmlTranscodeTo(const char16_t* text, std::size_t length);

/// Length of zero-terminated UTF-16 text.
std::size_t xmlLength(const char16_t* text);

} // namespace detail
} // namespace util

#endif
