#ifndef TESSIL_TESTS_UTILITY2_PLUGINS_SHAREDKIND_H
#define TESSIL_TESTS_UTILITY2_PLUGINS_SHAREDKIND_H

namespace utility2 {
// A kind whose ids both the test program and the test plug-in draw.
struct SharedKind;
} // namespace utility2

#endif
