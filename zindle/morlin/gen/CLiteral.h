#ifndef MORLIN_GEN_CLITERAL_H
#define MORLIN_GEN_CLITERAL_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "tyk/core/variant/Variant.h"

namespace morlin {
namespace model {
class Type;
}
namespace gen {

/// The value as a C literal of the data type (a template stands for its current type): integers
/// checked against the type's width and signedness, floating-point values with the digits that
/// read back to the same value (single precision with the suffix "f"), booleans as 0 and 1, texts as escaped
/// string literals. Throws util::Exception naming `variableName` when the value is no valid literal of the
/// type (a NaN or infinity, a text in a number, a number out of range, a type without literals), so that
/// nothing from a project file reaches generated code unchecked.
std::string formatCLiteral(const boost::shared_ptr<model::Type>& type,
                           const tyk::core::variant::Variant& value, const std::string& variableName);

/// The bytes as a C string literal: printable ASCII as it is, everything else (and '"', '\\', '?')
/// escaped.
std::string escapeCStringLiteral(const std::string& text);

} // namespace gen
} // namespace morlin

#endif
