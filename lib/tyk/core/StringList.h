#ifndef TYK_CORE_STRINGLIST_H
#define TYK_CORE_STRINGLIST_H

#include <string>

#include "tyk/core/List.h"

namespace tyk {
namespace core {

/// A shared list of texts (device names, listeners, split results).
class StringList : public List<std::string> {
public:
  StringList() {}
  StringList(const StringList& other) : List<std::string>(other) {}
  StringList(const List<std::string>& other) : List<std::string>(other) {}
  StringList& operator=(const StringList& other) {
    List<std::string>::operator=(other);
    return *this;
  }
  ~StringList() override;

  /// Reversible text form: ("a" "b c"), each element quoted, '"' and '\'
  /// escaped with '\'.
  static std::string toString(const StringList& list);
  /// Reads the text form of toString. On unreadable text the flag (may be
  /// null) is set false and an empty list is returned.
  static StringList fromString(const std::string& text, bool* ok = 0);
};

/// Splits text at every occurrence of sep; empty parts are kept, so the
/// result always has one element more than there are separators.
StringList split(const std::string& text, char sep);
/// Splits at every occurrence of a text; an empty separator gives the whole
/// text as the only element.
StringList split(const std::string& text, const std::string& sep);

} // namespace core
} // namespace tyk

#endif
