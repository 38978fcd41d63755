/*
 * Routes stream output of a printable to its virtual printOn and returns the stream for chaining.
 */
#include "tessil/Printable.h"

#include <ostream>

namespace util {

Printable::~Printable() = default;

std::ostream& operator<<(std::ostream& out, const Printable& printable) {
  printable.printOn(out);
  return out;
}

} // namespace util
