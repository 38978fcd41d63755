#ifndef FUZZ_COMMON_FUZZJSONLEAKS_H
#define FUZZ_COMMON_FUZZJSONLEAKS_H

// For fuzz targets whose input reaches Qt's JSON parser: include it in the target's one source
// file. Qt 5.15's parser never frees the earlier value of a key that repeats in one object when
// that value is an array or an object; the leak is Qt's, not the reader's.
extern "C" const char* __lsan_default_suppressions() { return "leak:QJsonDocument::fromJson\n"; }

#endif
