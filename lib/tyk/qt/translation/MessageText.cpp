/*
 * Turns core messages into text in the current language. The first shown() translates a template,
 * converts each argument, calling itself for nested messages, and fills the results in; the second
 * cuts a log line at its pieces and passes each piece's message to the first. Translations are
 * looked up on every call, so text already shown must be requested again after a language change.
 */
#include "tyk/qt/translation/MessageText.h"

#include "tyk/qt/translation/FrameworkText.h"

#include <QCoreApplication>

#include <string>
#include <vector>

namespace tyk {
namespace qt {
namespace translation {

namespace {

// An empty list gives an empty text, one name gives "a" in its quotes, and three give "a", "b" and
// "c". The quotes and the "and" come from translations, so a language can use its own.
QString names(const std::vector<std::string>& list) {
  const QString quote =
      QCoreApplication::translate("tyk::qt::translation::MessageText", "\"%1\"", "a name in a list of names");
  QStringList quoted;
  for (const std::string& name : list) {
    quoted << quote.arg(QString::fromStdString(name));
  }
  if (quoted.size() < 2) {
    return quoted.join(QString());
  }
  const QString last = quoted.takeLast();
  return QCoreApplication::translate("tyk::qt::translation::MessageText", "%1 and %2",
                                     "the last two names of a list of names")
      .arg(quoted.join(QStringLiteral(", ")), last);
}

} // namespace

QString MessageText::shown(const tyk::core::Message& message) {
  if (!message.translatable()) {
    // A text that is no template (an exception's own words, passed on as a reason): the messages
    // not yet made as templates where they arise are still known by their English patterns.
    return FrameworkText::translated(QString::fromStdString(message.text()));
  }
  std::vector<std::string> parts;
  for (const tyk::core::Message::Argument& argument : message.arguments()) {
    const QString part = argument.kind == tyk::core::Message::Argument::Nested ? shown(*argument.message)
                         : argument.kind == tyk::core::Message::Argument::Names
                             ? names(argument.names)
                             : QString::fromStdString(argument.text);
    parts.push_back(part.toStdString());
  }
  // The count lets Qt choose the plural form; -1 asks for none. Without a translation the English
  // template itself comes back, which is why a remaining "(s)" is the sign tested below.
  std::string pattern =
      QCoreApplication::translate(message.context().c_str(), message.text().c_str(), nullptr,
                                  message.counts() ? static_cast<int>(message.count()) : -1)
          .toStdString();
  if (message.counts() && pattern.find("(s)") != std::string::npos) {
    // No translation of a counting text: English, with its own plural.
    pattern = tyk::core::Message::englishPlural(pattern, message.count());
  }
  return QString::fromStdString(tyk::core::Message::filled(pattern, parts, std::to_string(message.count())));
}

QString MessageText::shown(const std::string& line, const tyk::core::Log::Pieces& pieces) {
  if (pieces.empty()) {
    return QString();
  }
  QString result;
  std::size_t at = 0;
  for (const tyk::core::Log::Piece& piece : pieces) {
    // Pieces must come in ascending order without overlap and lie within the line; others are
    // skipped and their text stays as logged. With a piece at offset 5 and length 4, bytes 0 to 4
    // are copied and at becomes 9, so a piece at offset 7 is passed over. Offsets count bytes,
    // hence the slicing before UTF-8 decoding.
    if (piece.offset < at || piece.offset + piece.length > line.size()) {
      continue;
    }
    result += QString::fromUtf8(line.data() + at, static_cast<int>(piece.offset - at));
    result += shown(piece.message);
    at = piece.offset + piece.length;
  }
  result += QString::fromUtf8(line.data() + at, static_cast<int>(line.size() - at));
  return result;
}

} // namespace translation
} // namespace qt
} // namespace tyk
