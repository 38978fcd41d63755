#ifndef TESSIL_CIDENTIFIER_H
#define TESSIL_CIDENTIFIER_H

#include <string>

namespace util {

/// The text made a valid C identifier: every byte other than an ASCII letter or digit becomes '_',
/// a leading digit gets '_' in front, and the empty text becomes "_".
std::string escapeCIdentifier(const std::string& text);

} // namespace util

#endif
