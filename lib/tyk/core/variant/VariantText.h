#ifndef TYK_CORE_VARIANT_VARIANTTEXT_H
#define TYK_CORE_VARIANT_VARIANTTEXT_H

#include <string>

#include <QString>

#include "tyk/core/Message.h"
#include "tyk/core/variant/Variant.h"

namespace tyk {
namespace core {
namespace variant {

/// The value as text when it holds one (a Qt text or an 8-bit string read as UTF-8; a message,
/// tyk::core::Message, as its English text); any other kind gives an empty text.
inline QString variantText(const Variant& value) {
  if (const Message* message = value.getIf<Message>()) {
    return QString::fromStdString(message->english());
  }
  bool ok = false;
  const QString text = value.get<QString>(&ok);
  if (ok) {
    return text;
  }
  const std::string bytes = value.get<std::string>(&ok);
  return ok ? QString::fromStdString(bytes) : QString();
}

/// The message a value holds, as a plug-in hands one over whole (its template, its arguments and
/// the reasons inside it, shown in the chosen language where it is shown); a text (an older
/// plug-in's) as a text that is no template; empty for any other kind.
inline Message variantMessage(const Variant& value) {
  if (const Message* message = value.getIf<Message>()) {
    return *message;
  }
  const QString text = variantText(value);
  return text.isEmpty() ? Message() : Message::verbatim(text.toStdString());
}

} // namespace variant
} // namespace core
} // namespace tyk

#endif
