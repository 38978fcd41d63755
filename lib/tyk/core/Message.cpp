/*
 * Collects a template's arguments in order and renders the whole as English text. The arg, names
 * and counting calls return the message itself, so they chain, and each argument takes the next
 * number from %1 on. english() first turns every argument into text, nested messages by recursion,
 * then settles the plural and fills the template in.
 */
#include "tyk/core/Message.h"

namespace tyk {
namespace core {

Message::Message(const char* context, const char* text) : _context(context), _text(text) {}

Message::Message(const char* context, const char* text, long long count)
    : _context(context), _text(text), _counts(true), _count(count) {}

// The context stays empty, which makes translatable() false; english() then returns the text
// untouched, even if it holds "%1" or "(s)".
Message Message::verbatim(const std::string& text) {
  Message message;
  message._text = text;
  return message;
}

Message& Message::counting(long long count) {
  _counts = true;
  _count = count;
  return *this;
}

Message& Message::arg(const std::string& text) {
  Argument argument;
  argument.text = text;
  _arguments.push_back(std::move(argument));
  return *this;
}

// A null text becomes an empty argument, which still takes its number, so later arguments keep
// theirs.
Message& Message::arg(const char* text) { return arg(std::string(text ? text : "")); }

Message& Message::arg(const Message& message) {
  Argument argument;
  argument.kind = Argument::Nested;
  // Holds its own copy, so later changes to the passed message do not show here.
  argument.message = std::make_shared<const Message>(message);
  _arguments.push_back(std::move(argument));
  return *this;
}

Message& Message::arg(int value) { return arg(std::to_string(value)); }
Message& Message::arg(unsigned value) { return arg(std::to_string(value)); }
Message& Message::arg(long value) { return arg(std::to_string(value)); }
Message& Message::arg(unsigned long value) { return arg(std::to_string(value)); }
Message& Message::arg(long long value) { return arg(std::to_string(value)); }
Message& Message::arg(unsigned long long value) { return arg(std::to_string(value)); }

// The whole list is one argument and takes one number.
Message& Message::names(const std::vector<std::string>& names) {
  Argument argument;
  argument.kind = Argument::Names;
  argument.names = names;
  _arguments.push_back(std::move(argument));
  return *this;
}

std::string Message::filled(const std::string& pattern, const std::vector<std::string>& parts,
                            const std::string& count) {
  std::string result;
  result.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    if (c == '%' && next >= '1' && next <= '9') {
      std::size_t number = static_cast<std::size_t>(next - '0');
      ++i;
      // A second digit always belongs to the number: "%12" is part 12, never part 1 followed by
      // "2".
      if (i + 1 < pattern.size() && pattern[i + 1] >= '0' && pattern[i + 1] <= '9') {
        number = number * 10 + static_cast<std::size_t>(pattern[++i] - '0');
      }
      // A number beyond the parts yields nothing; the placeholder itself is dropped.
      if (number <= parts.size()) {
        result += parts[number - 1];
      }
    } else if (c == '%' && next == 'n') {
      result += count;
      ++i;
    } else {
      // A "%" that starts no placeholder is copied alone and the next character is examined
      // afresh: "%%1" gives "%" and then part 1, and "%0" stays as it is.
      result += c;
    }
  }
  return result;
}

std::string Message::englishPlural(std::string pattern, long long count) {
  const std::string marker = "(s)";
  for (std::size_t at = pattern.find(marker); at != std::string::npos; at = pattern.find(marker, at)) {
    pattern.replace(at, marker.size(), count == 1 ? "" : "s");
  }
  return pattern;
}

std::string Message::englishNames(const std::vector<std::string>& names) {
  std::string result;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Testing for the first name before the last keeps a single name free of "and".
    result += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + ("\"" + names[i] + "\"");
  }
  return result;
}

std::string Message::english() const {
  if (!translatable()) {
    return _text;
  }
  std::vector<std::string> parts;
  parts.reserve(_arguments.size());
  for (const Argument& argument : _arguments) {
    parts.push_back(argument.kind == Argument::Nested  ? argument.message->english()
                    : argument.kind == Argument::Names ? englishNames(argument.names)
                                                       : argument.text);
  }
  // The plural is settled before the parts go in, so a "(s)" inside an argument survives.
  return filled(_counts ? englishPlural(_text, _count) : _text, parts, std::to_string(_count));
}

} // namespace core
} // namespace tyk
