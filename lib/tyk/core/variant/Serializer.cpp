#include "tyk/core/variant/Serializer.h"

#include "tyk/core/variant/Converter.h"

namespace tyk {
namespace core {
namespace variant {

Serializer& Serializer::singleton() {
  static Serializer instance;
  return instance;
}

Serializer::Serializer() {}
Serializer::~Serializer() {}

Variant Serializer::load(const std::string& text, const std::string& friendlyName, bool* ok) const {
  bool good = true;
  Variant result;
  try {
    result = Converter::singleton().convert(Variant::fromStdString(text), friendlyName, &good);
  } catch (...) {
    // A registered conversion that throws counts as unreadable text.
    good = false;
  }
  if (!good || result.isEmpty()) {
    good = false;
    result = Variant();
  }
  if (ok) {
    *ok = good;
  }
  return result;
}

} // namespace variant
} // namespace core
} // namespace tyk
