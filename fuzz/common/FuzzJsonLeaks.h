#ifndef FUZZ_COMMON_FUZZJSONLEAKS_H
#define FUZZ_COMMON_FUZZJSONLEAKS_H

// For fuzz targets whose input reaches Qt's JSON parser: include it in the target's one source
// file. Qt 5.15's parser never frees the earlier value of a key that repeats in one object when
// that value is an array or an object; the leak is Qt's, not the reader's. Qt is built without
// frame pointers, so the allocation stacks end inside the Qt library and the suppression has to
// name the library: an object of ours that leaks is still reported, by its own allocation site.
extern "C" const char* __lsan_default_suppressions() { return "leak:libQt5Core.so\n"; }

#endif
