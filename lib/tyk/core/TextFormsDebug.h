#ifndef TYK_CORE_TEXTFORMSDEBUG_H
#define TYK_CORE_TEXTFORMSDEBUG_H

// Qt debug printers of the core records, apart from TextForms.h so that code
// using only the values does not pull in Qt's headers and keyword macros.

#include <QDebug>

#include "tyk/core/Circle.h"
#include "tyk/core/Color.h"
#include "tyk/core/Point.h"

namespace tyk {
namespace core {

inline QDebug operator<<(QDebug dbg, const Color& c) {
  dbg.nospace() << "(" << int(c.r()) << ", " << int(c.g()) << ", " << int(c.b()) << ", " << int(c.a()) << ")";
  return dbg.space();
}

inline QDebug operator<<(QDebug dbg, const Point& p) {
  dbg.nospace() << "(" << p.x() << ", " << p.y() << ")";
  return dbg.space();
}

inline QDebug operator<<(QDebug dbg, const Circle& c) {
  dbg.nospace() << "(";
  dbg = operator<<(dbg, c.center());
  dbg << ", " << c.radius();
  dbg = operator<<(dbg, c.color());
  dbg << ")";
  return dbg.space();
}

} // namespace core
} // namespace tyk

#endif
