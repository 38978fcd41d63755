#ifndef TYK_CORE_VARIANT_H
#define TYK_CORE_VARIANT_H

#include "tyk/core/variant/Variant.h"

namespace tyk {
namespace core {

/// The short name of the shared value; Qt signals declared with it are connected by the text
/// "tyk::core::Variant".
typedef variant::Variant Variant;

} // namespace core
} // namespace tyk

#endif
