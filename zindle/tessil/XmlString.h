#ifndef TESSIL_XMLSTRING_H
#define TESSIL_XMLSTRING_H

#include <iosfwd>
#include <string>

#include <QString>
#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class XMLTranscoder;
XERCES_CPP_NAMESPACE_END

namespace util {

/// The owning UTF-16 string of the XML layer. Null and empty are distinct states that compare equal.
/// Text is allocated through the XML library's memory manager, so a string holding text must not
/// outlive the XML library.
class XmlString {
public:
  XmlString();
  XmlString(const char* text);
  XmlString(const std::string& text);
  XmlString(const char16_t* text);
  XmlString(const std::wstring& text);
  XmlString(const QString& text);
  XmlString(const int& value);
  /// Explicit: an unsigned count must not turn into text by accident.
  explicit XmlString(const unsigned int& value);
  XmlString(const long& value);
  XmlString(const XmlString& other);
  XmlString& operator=(const XmlString& other);
  virtual ~XmlString();

  XmlString& operator+=(const XmlString& other);

  bool operator==(const XmlString& other) const;
  bool operator==(const char16_t* other) const;
  bool operator==(const char* other) const;
  bool operator!=(const XmlString& other) const { return !(*this == other); }
  bool operator!=(const char16_t* other) const { return !(*this == other); }
  bool operator!=(const char* other) const { return !(*this == other); }
  bool operator<(const XmlString& other) const;

  bool isEmpty() const { return !_text || !_text[0]; }
  operator const char16_t*() const { return _text; }

  std::string toStdString() const;
  std::wstring toStdWString() const;
  QString toQString() const;
  std::string toCIdentifier() const;

  static const XmlString null;

  static void transcoder_init(const char* encoding);
  static void transcoder_done();
  static XERCES_CPP_NAMESPACE::XMLTranscoder* transcoder();

private:
  void assignNumber(const std::string& digits);

  char16_t* _text = nullptr;
};

std::ostream& operator<<(std::ostream& out, const XmlString& text);

} // namespace util

#endif
