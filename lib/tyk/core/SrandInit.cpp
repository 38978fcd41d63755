#include "tyk/core/SrandInit.h"

#include <QDateTime>
#include <QtGlobal>

namespace tyk {
namespace core {

// The random blocks draw from Qt's per-thread generator, which Qt 5.15 marks deprecated.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
void srandInit() { qsrand(static_cast<uint>(QDateTime::currentSecsSinceEpoch())); }
#pragma GCC diagnostic pop

} // namespace core
} // namespace tyk
