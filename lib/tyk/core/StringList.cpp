/*
 * Converts string lists to and from a quoted, parenthesised text, and splits texts at separators.
 * The reader walks the text once with a single index shared by its helper lambdas, and undoes the
 * escaping the writer applies.
 */
#include "tyk/core/StringList.h"

#include <cctype>

namespace tyk {
namespace core {

StringList::~StringList() {}

std::string StringList::toString(const StringList& list) {
  std::string out = "(";
  bool first = true;
  for (const_iterator it = list.begin(); it != list.end(); ++it) {
    if (!first) {
      out += ' ';
    }
    first = false;
    out += '"';
    for (char c : *it) {
      // Escaping both characters keeps a quote from ending the element early: a"b is written as
      // "a\"b".
      if (c == '"' || c == '\\') {
        out += '\\';
      }
      out += c;
    }
    out += '"';
  }
  out += ')';
  return out;
}

StringList StringList::fromString(const std::string& text, bool* ok) {
  if (ok) {
    *ok = true;
  }
  StringList result;
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto skipSpace = [&]() {
    while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) {
      ++i;
    }
  };
  auto fail = [&]() {
    if (ok) {
      *ok = false;
    }
    // Returns a new list, so elements read before the fault are dropped.
    return StringList();
  };
  skipSpace();
  if (i >= n || text[i] != '(') {
    return fail();
  }
  ++i;
  for (;;) {
    skipSpace();
    if (i >= n) {
      return fail();
    }
    // Checked before each element, so "()" reads as an empty list.
    if (text[i] == ')') {
      ++i;
      break;
    }
    if (text[i] != '"') {
      return fail();
    }
    ++i;
    std::string element;
    bool closed = false;
    while (i < n) {
      char c = text[i++];
      if (c == '\\') {
        if (i >= n) {
          return fail();
        }
        // Whatever follows a backslash is taken literally, so an escaped quote does not close the
        // element.
        element += text[i++];
      } else if (c == '"') {
        closed = true;
        break;
      } else {
        element += c;
      }
    }
    if (!closed) {
      return fail();
    }
    result.append(element);
  }
  skipSpace();
  if (i != n) {
    return fail();
  }
  return result;
}

StringList split(const std::string& text, char sep) { return split(text, std::string(1, sep)); }

StringList split(const std::string& text, const std::string& sep) {
  StringList result;
  // An empty separator would match at start each time without moving on, and the loop below would
  // never end.
  if (sep.empty()) {
    result.append(text);
    return result;
  }
  std::size_t start = 0;
  for (;;) {
    std::size_t pos = text.find(sep, start);
    if (pos == std::string::npos) {
      // The rest is appended even when empty: "a,,b" gives "a", "" and "b", and "a," gives "a" and
      // "".
      result.append(text.substr(start));
      break;
    }
    result.append(text.substr(start, pos - start));
    start = pos + sep.size();
  }
  return result;
}

} // namespace core
} // namespace tyk
