#ifndef TYK_QT_TRANSLATION_MESSAGETEXT_H
#define TYK_QT_TRANSLATION_MESSAGETEXT_H

#include <QString>

#include "tyk/core/Log.h"
#include "tyk/core/Message.h"

namespace tyk {
namespace qt {
namespace translation {

/// A message made in the core or a plug-in (tyk::core::Message) as the user reads it in the chosen
/// language: its template translated in its context, then its arguments filled in (a message among
/// them translated in its turn, a list of names joined as the language does, a text as it is).
/// A template without a translation reads as English.
class MessageText {
public:
  static QString shown(const tyk::core::Message& message);
  /// A log line (UTF-8) with the messages written whole into it: each message translated, the text
  /// between them as it is; null when the line holds no message.
  static QString shown(const std::string& line, const tyk::core::Log::Pieces& pieces);
};

} // namespace translation
} // namespace qt
} // namespace tyk

#endif
