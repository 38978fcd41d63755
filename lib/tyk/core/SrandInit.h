#ifndef TYK_CORE_SRANDINIT_H
#define TYK_CORE_SRANDINIT_H

namespace tyk {
namespace core {

/// Seeds Qt's pseudo-random generator of the calling thread with the current time in seconds
/// since 1970.
void srandInit();

} // namespace core
} // namespace tyk

#endif
