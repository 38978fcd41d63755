#ifndef MORLIN_GEN_SERVICELEVEL_H
#define MORLIN_GEN_SERVICELEVEL_H

#include <cstdint>

namespace morlin {
namespace gen {

/// How much of a program generated code makes reachable from outside: nothing, the service
/// interfaces, or every connector (for debugging).
enum ServiceLevel : std::uint32_t {
  SERVICE_LEVEL_PLAIN = 0,
  SERVICE_LEVEL_SERVICE = 1,
  SERVICE_LEVEL_DEBUG = 2,
};

} // namespace gen
} // namespace morlin

#endif
