#ifndef TESSIL_TESTS_TESSIL_TEST_FAILINGALLOCATION_H
#define TESSIL_TESTS_TESSIL_TEST_FAILINGALLOCATION_H

namespace tessiltest {

/// Whether failNextAllocation() works in this build: AddressSanitizer keeps
/// its own allocation functions, so they are not replaced there.
bool allocationsCanFail();

/// Makes the calling thread's next allocation with plain operator new throw
/// std::bad_alloc; the test program replaces the global allocation functions.
void failNextAllocation();

} // namespace tessiltest

#endif
