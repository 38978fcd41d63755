#ifndef TESSIL_TESTS_TESSIL_TEST_PLUGINS_SHAREDKIND_H
#define TESSIL_TESTS_TESSIL_TEST_PLUGINS_SHAREDKIND_H

namespace tessiltest {
// A kind whose ids both the test program and the test plug-in draw.
struct SharedKind;
} // namespace tessiltest

#endif
