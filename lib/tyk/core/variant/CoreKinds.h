#ifndef TYK_CORE_VARIANT_COREKINDS_H
#define TYK_CORE_VARIANT_COREKINDS_H

// Internal to the core library: the kinds the library knows itself, and the
// conversions and arithmetic among them.

#include <string>
#include <string_view>
#include <typeinfo>

#include "tyk/core/variant/Variant.h"

namespace tyk {
namespace core {
namespace variant {
namespace detail {

enum class Kind {
  Unknown,
  Bool,
  Char,
  SChar,
  UChar,
  Short,
  UShort,
  Int,
  UInt,
  Long,
  ULong,
  LongLong,
  ULongLong,
  Float,
  Double,
  String,
  FloatVector,
  IntVector,
  StringList,
};

/// The name a kind is indexed by in every registry: the type's mangled name
/// without the local-symbol marker some compilers put in front.
std::string_view typeName(const std::type_info& type);

Kind kindOf(const std::type_info& type);
Kind kindOfName(std::string_view typeName);
bool isNumeric(Kind k);

/// A number read out of a variant of a numeric kind.
struct Number {
  enum Class { Signed, Unsigned, Floating } cls;
  long long i;
  unsigned long long u;
  double f;
};

bool readNumber(const Variant& v, Kind k, Number& out);
double asDouble(const Number& n);
/// Makes a variant of numeric kind k; false when the number does not fit.
bool makeNumber(Kind k, const Number& n, Variant& out);

/// Conversion among the library's own kinds; false when there is none or the
/// value cannot be represented.
bool convertBuiltin(const Variant& v, Kind from, Kind to, Variant& out);

} // namespace detail
} // namespace variant
} // namespace core
} // namespace tyk

#endif
