/*
 * Holds text as a zero-terminated UTF-16 buffer from the XML library's memory manager and converts
 * it from and to 8-bit, wide and Qt text. Each object owns its buffer alone: copying duplicates it
 * and the destructor releases it. A null pointer marks the null string, which comparison and
 * appending read as empty text. Apart from the strings, one process-wide transcoder is kept here,
 * replaced by transcoder_init and deleted by transcoder_done.
 */
#include "tessil/XmlString.h"

#include <ostream>
#include <sstream>

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>

#include "tessil/CIdentifier.h"
#include "tessil/CharString.h"
#include "tessil/xercesc/Transcode.h"

using namespace XERCES_CPP_NAMESPACE;

namespace util {

namespace {

XMLTranscoder* g_transcoder = nullptr;
XMLTransService::Codes g_transcoderResult = XMLTransService::Ok;

template <class Number> std::string decimal(const Number& value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

} // namespace

// Constructed without a buffer, so static initialisation needs no memory manager from an XML
// library that has not started yet.
const XmlString XmlString::null;

XmlString::XmlString() = default;

XmlString::XmlString(const char* text) {
  if (text) {
    _text = detail::xmlTranscodeFrom(text, std::char_traits<char>::length(text));
  }
}

XmlString::XmlString(const std::string& text) {
  // Characters after an embedded zero are not part of an XML text.
  _text = detail::xmlTranscodeFrom(text.c_str(), std::char_traits<char>::length(text.c_str()));
}

XmlString::XmlString(const char16_t* text) {
  if (text) {
    _text = detail::xmlCopy(text, detail::xmlLength(text));
  }
}

XmlString::XmlString(const std::wstring& text) {
  // One unit more than the text, for the terminator; an empty wstring therefore gives an empty
  // string, not a null one.
  _text = static_cast<char16_t*>(detail::xmlMemoryManager()->allocate((text.size() + 1) * sizeof(char16_t)));
  for (std::size_t i = 0; i < text.size(); ++i) {
    _text[i] = static_cast<char16_t>(text[i] & 0xFFFF);
  }
  _text[text.size()] = 0;
}

XmlString::XmlString(const QString& text)
    : _text(detail::xmlCopy(reinterpret_cast<const char16_t*>(text.utf16()), text.size())) {}

XmlString::XmlString(const int& value) { assignNumber(decimal(value)); }
XmlString::XmlString(const unsigned int& value) { assignNumber(decimal(value)); }
XmlString::XmlString(const long& value) { assignNumber(decimal(value)); }

XmlString::XmlString(const XmlString& other) {
  if (other._text) {
    _text = detail::xmlCopy(other._text, detail::xmlLength(other._text));
  }
}

XmlString& XmlString::operator=(const XmlString& other) {
  if (this != &other) {
    // Copied before the old buffer is released, so an allocation that throws leaves this string
    // unchanged.
    char16_t* copy = other._text ? detail::xmlCopy(other._text, detail::xmlLength(other._text)) : nullptr;
    detail::xmlRelease(_text);
    _text = copy;
  }
  return *this;
}

XmlString::~XmlString() { detail::xmlRelease(_text); }

void XmlString::assignNumber(const std::string& digits) {
  _text = detail::xmlTranscodeFrom(digits.c_str(), digits.size());
}

// Appending null changes nothing, so a null string stays null. Otherwise both parts are copied
// before the old buffer goes, which keeps s += s valid: "ab" gives own = added = 2, five units
// allocated and "abab".
XmlString& XmlString::operator+=(const XmlString& other) {
  if (!other._text) {
    return *this;
  }
  const std::size_t own = detail::xmlLength(_text);
  const std::size_t added = detail::xmlLength(other._text);
  char16_t* combined =
      static_cast<char16_t*>(detail::xmlMemoryManager()->allocate((own + added + 1) * sizeof(char16_t)));
  std::char_traits<char16_t>::copy(combined, _text ? _text : u"", own);
  std::char_traits<char16_t>::copy(combined + own, other._text, added);
  combined[own + added] = 0;
  detail::xmlRelease(_text);
  _text = combined;
  return *this;
}

// The other equality overloads end here. The loop stops at the first difference or at the end of
// a; for "ab" and "abc" it then compares 0 with 'c' and returns false.
bool XmlString::operator==(const char16_t* other) const {
  const char16_t* a = _text ? _text : u"";
  const char16_t* b = other ? other : u"";
  for (; *a && *a == *b; ++a, ++b) {
  }
  return *a == *b;
}

// Passing the pointer selects the char16_t overload; passing the object would call this operator
// again without end.
bool XmlString::operator==(const XmlString& other) const { return *this == other._text; }

// The temporary lives until the comparison has finished, so its buffer stays valid throughout.
bool XmlString::operator==(const char* other) const { return *this == XmlString(other)._text; }

// Orders by UTF-16 code unit, not by language rules. Null and empty text are equivalent, in line
// with ==, so as map keys they share one entry.
bool XmlString::operator<(const XmlString& other) const {
  const char16_t* a = _text ? _text : u"";
  const char16_t* b = other._text ? other._text : u"";
  for (; *a && *a == *b; ++a, ++b) {
  }
  // char16_t is unsigned, and the terminator orders a proper prefix first.
  return *a < *b;
}

std::string XmlString::toStdString() const {
  if (!_text) {
    return std::string();
  }
  CharString text(_text);
  return std::string(static_cast<const char*>(text));
}

std::wstring XmlString::toStdWString() const {
  std::wstring result;
  for (const char16_t* c = _text; c && *c; ++c) {
    result += static_cast<wchar_t>(*c);
  }
  return result;
}

QString XmlString::toQString() const {
  if (!_text) {
    return QString();
  }
  return QString::fromUtf16(_text, static_cast<int>(detail::xmlLength(_text)));
}

std::string XmlString::toCIdentifier() const {
  if (isEmpty()) {
    return std::string();
  }
  return escapeCIdentifier(toStdString());
}

// Drops the previous transcoder first, so a null encoding just clears it. The XML library must be
// initialised before an encoding is given, since that sets fgTransService.
void XmlString::transcoder_init(const char* encoding) {
  transcoder_done();
  if (encoding) {
    XERCES_CPP_NAMESPACE::MemoryManager* manager = detail::xmlMemoryManager();
    g_transcoder =
        XMLPlatformUtils::fgTransService->makeNewTranscoderFor(encoding, g_transcoderResult, 16384, manager);
  }
}

void XmlString::transcoder_done() {
  delete g_transcoder;
  // Lets this be called repeatedly, as transcoder_init does before its first transcoder exists.
  g_transcoder = nullptr;
}

// Ownership stays here: the pointer is valid only until the next transcoder_init or
// transcoder_done.
XMLTranscoder* XmlString::transcoder() { return g_transcoder; }

std::ostream& operator<<(std::ostream& out, const XmlString& text) {
  if (!text.isEmpty()) {
    out << text.toStdString();
  }
  return out;
}

} // namespace util
