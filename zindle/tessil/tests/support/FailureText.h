#ifndef TESSIL_TESTS_TESSIL_TEST_FAILURETEXT_H
#define TESSIL_TESTS_TESSIL_TEST_FAILURETEXT_H

#include <stdexcept>
#include <string>

namespace tessiltest {

/// The text of the broken precondition that f reports, or "no exception".
template <typename F> std::string failureText(F f) {
  try {
    f();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "no exception";
}

} // namespace tessiltest

#endif
