#ifndef TYK_NAVIGATION_POSEDEBUG_H
#define TYK_NAVIGATION_POSEDEBUG_H

// Qt debug printer of a pose, apart from Pose.h so that code using only poses
// does not pull in Qt's headers and keyword macros.

#include <QDebug>

#include "tyk/navigation/Pose.h"

namespace tyk {
namespace navigation {

QDebug operator<<(QDebug dbg, const Pose& pose);

} // namespace navigation
} // namespace tyk

#endif
