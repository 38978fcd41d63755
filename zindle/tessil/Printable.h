#ifndef TESSIL_PRINTABLE_H
#define TESSIL_PRINTABLE_H

#include <iosfwd>

namespace util {

/// An object that can write itself as text.
class Printable {
public:
  Printable() = default;
  Printable(const Printable&) {}
  Printable& operator=(const Printable&) { return *this; }
  virtual ~Printable();
  virtual void printOn(std::ostream& out) const = 0;
};

std::ostream& operator<<(std::ostream& out, const Printable& printable);

} // namespace util

#endif
