#ifndef TYK_MATH_VECTORDEBUG_H
#define TYK_MATH_VECTORDEBUG_H

#include <sstream>

#include <QDebug>

#include "tyk/math/Vector.h"

namespace tyk {
namespace math {

/// The stream text "(x y)" as one item of debug output.
inline QDebug operator<<(QDebug dbg, const Vector<float, 2>& v) {
  std::ostringstream os;
  os << v;
  dbg << os.str().c_str();
  return dbg;
}

} // namespace math
} // namespace tyk

#endif
