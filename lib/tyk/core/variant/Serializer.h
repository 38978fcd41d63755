#ifndef TYK_CORE_VARIANT_SERIALIZER_H
#define TYK_CORE_VARIANT_SERIALIZER_H

#include <string>

#include "tyk/core/variant/Variant.h"

namespace tyk {
namespace core {
namespace variant {

/// Process-wide text-to-value parser: the reverse of Variant::toString for
/// every kind a variable can have.
class Serializer {
public:
  static Serializer& singleton();
  ~Serializer();

  /// Reads text as a value of the kind with the given friendly name. Text
  /// that is no value of that kind gives an empty variant with the flag
  /// (may be null) false; it never throws.
  Variant load(const std::string& text, const std::string& friendlyName, bool* ok = 0) const;

private:
  Serializer();
  Serializer(const Serializer&) = delete;
  Serializer& operator=(const Serializer&) = delete;
};

} // namespace variant
} // namespace core
} // namespace tyk

#endif
