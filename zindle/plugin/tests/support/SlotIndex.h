#ifndef PLUGIN_TESTS_SLOTINDEX_H
#define PLUGIN_TESTS_SLOTINDEX_H

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace plugin_test {

/// The virtual table slot of a virtual member function, read from its pointer-to-member (Itanium
/// C++ ABI: the pointer field holds 1 + the byte offset into the table). Separately built plug-ins
/// call through these slots, so their order is the binary contract.
template <class MemberFunction> std::ptrdiff_t slotIndex(MemberFunction function) {
  struct Representation {
    std::ptrdiff_t pointer;
    std::ptrdiff_t adjustment;
  };
  static_assert(sizeof(MemberFunction) == sizeof(Representation), "Itanium member function pointer expected");
  Representation r;
  std::memcpy(&r, &function, sizeof r);
  return (r.pointer - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

/// Names with their slots, as listed by a test.
typedef std::vector<std::pair<std::string, std::ptrdiff_t>> SlotTable;

} // namespace plugin_test

#endif
