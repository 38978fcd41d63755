#ifndef TESSIL_CHARSTRING_H
#define TESSIL_CHARSTRING_H

#include <string>

namespace util {

/// A short-lived 8-bit copy of UTF-16 text, converted through the process transcoder.
class CharString {
public:
  CharString(const char16_t* text);
  CharString(char16_t* text);
  CharString(const CharString&) = delete;
  CharString& operator=(const CharString&) = delete;
  virtual ~CharString();

  operator const char*() const { return _text; }
  std::string toCIdentifier() const;

private:
  char* _text = nullptr;
};

} // namespace util

#endif
