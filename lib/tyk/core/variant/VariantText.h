#ifndef TYK_CORE_VARIANT_VARIANTTEXT_H
#define TYK_CORE_VARIANT_VARIANTTEXT_H

#include <string>

#include <QString>

#include "tyk/core/variant/Variant.h"

namespace tyk {
namespace core {
namespace variant {

/// The value as text when it holds one (a Qt text or an 8-bit string read as UTF-8); any other
/// kind gives an empty text.
inline QString variantText(const Variant& value) {
  bool ok = false;
  const QString text = value.get<QString>(&ok);
  if (ok) {
    return text;
  }
  const std::string bytes = value.get<std::string>(&ok);
  return ok ? QString::fromStdString(bytes) : QString();
}

} // namespace variant
} // namespace core
} // namespace tyk

#endif
