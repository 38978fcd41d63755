#ifndef TYK_CORE_RACECHECKER_H
#define TYK_CORE_RACECHECKER_H

// Valgrind's thread checker does not model atomics: code that orders threads through them tells
// it so with client requests. They compile to nothing without Valgrind's header or when the build
// leaves them out (TYK_RACE_CHECKER_OFF, the CMake option VANTEL_RACE_CHECKER off: Release).
#if __has_include(<valgrind/helgrind.h>) && !defined(TYK_RACE_CHECKER_OFF)
#include <valgrind/helgrind.h>
#define TYK_RACE_CHECKER(request) request
#else
#define TYK_RACE_CHECKER(request) static_cast<void>(0)
#endif

#endif
