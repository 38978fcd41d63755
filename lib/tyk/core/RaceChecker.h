#ifndef TYK_CORE_RACECHECKER_H
#define TYK_CORE_RACECHECKER_H

// Valgrind's thread checker does not model atomics: code that orders threads through them tells
// it so with client requests, which outside Valgrind cost a few register instructions. Where
// Valgrind's header is missing they compile to nothing.
#if __has_include(<valgrind/helgrind.h>)
#include <valgrind/helgrind.h>
#define TYK_RACE_CHECKER(request) request
#else
#define TYK_RACE_CHECKER(request) static_cast<void>(0)
#endif

#endif
