#ifndef TYK_CORE_VARIANT_VARIANTMETATYPE_H
#define TYK_CORE_VARIANT_VARIANTMETATYPE_H

// Declares Variant to Qt's meta-type system, for queued signals and QVariant.
// Kept apart from Variant.h so that code using only values does not pull in
// Qt's headers and keyword macros.

#include <QMetaType>

#include "tyk/core/variant/Variant.h"

Q_DECLARE_METATYPE(tyk::core::variant::Variant)

#endif
