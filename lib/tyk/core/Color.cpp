/*
 * Defines the named colours with full alpha, except null, which is all zero; comparison uses the
 * whole packed word, alpha included.
 */
#include "tyk/core/Color.h"

namespace tyk {
namespace core {

const Color Color::red(0xFFFF0000u);
const Color Color::green(0xFF00FF00u);
const Color Color::blue(0xFF0000FFu);
const Color Color::white(0xFFFFFFFFu);
const Color Color::null(0x00000000u);

bool Color::operator==(const Color& other) const { return _argb == other._argb; }
bool Color::operator!=(const Color& other) const { return _argb != other._argb; }

} // namespace core
} // namespace tyk
