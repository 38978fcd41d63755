#ifndef PLUGIN_BENCH_ALLOCATIONCOUNTER_H
#define PLUGIN_BENCH_ALLOCATIONCOUNTER_H

#include <cstddef>

namespace plugin_bench {

/// How many times operator new has run in this process so far.
std::size_t allocations();

} // namespace plugin_bench

#endif
