#ifndef MORLIN_TESTS_SIM_YIELDCOUNTER_H
#define MORLIN_TESTS_SIM_YIELDCOUNTER_H

namespace simtest {

/// How often the calling thread gave its processor away with sched_yield (std::this_thread::yield
/// among them) since the program began. The test program that links YieldCounter.cpp takes the
/// place of the C library's sched_yield for itself and every library it loads.
int yieldsOfThisThread();

} // namespace simtest

#endif
