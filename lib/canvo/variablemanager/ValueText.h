#ifndef CANVO_VARIABLEMANAGER_VALUETEXT_H
#define CANVO_VARIABLEMANAGER_VALUETEXT_H

#include <QString>

#include "tyk/core/variant/Variant.h"

namespace canvo {
namespace variablemanager {

/// Reads text typed into a value cell as a value of the variable's type (its XML id). Numbers are
/// read in the chosen language, a point accepted as well, and so are truth values (the chosen
/// language's words or true/false); a pose or float-vector text first has every ","
/// turned into "." and every parenthesis removed. Text that does not read as the type gives an empty variant
/// with ok false.
tyk::core::variant::Variant valueFromText(const QString& type, const QString& text, bool* ok);

/// A value text in C form as the user sees it: the numbers of every type but the text types
/// (string, string list, byte array, variant) with the chosen language's decimal point, a flag as
/// the chosen language's word for true or false.
QString shownValue(const QString& type, const QString& codeText);

/// The text of a pose or float vector with "," as "." and without parentheses.
QString cleanedNumbers(const QString& text);

/// Whether the type's values are typed as whole numbers.
bool isIntegerType(const QString& type);

} // namespace variablemanager
} // namespace canvo

#endif
