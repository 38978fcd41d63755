#ifndef MORLIN_MODEL_PROTECTION_H
#define MORLIN_MODEL_PROTECTION_H

#include <cstdint>

namespace morlin {

/// How the editor may show a program: 0 unprotected, 1 read-only, 2 hidden.
typedef std::int32_t Protection_t;

} // namespace morlin

#endif
