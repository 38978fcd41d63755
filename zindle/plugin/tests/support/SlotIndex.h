#ifndef PLUGIN_TESTS_SLOTINDEX_H
#define PLUGIN_TESTS_SLOTINDEX_H

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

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

/// Expects the listed operations in consecutive slots from `first` on.
inline void expectConsecutiveSlots(const SlotTable& table, std::ptrdiff_t first) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].second, first + static_cast<std::ptrdiff_t>(i)) << table[i].first;
  }
}

} // namespace plugin_test

/// A SlotTable entry: the operation's name and its slot.
#define SLOT_OF(Class, name)                                                                                 \
  { #name, plugin_test::slotIndex(&Class::name) }
/// The entries of the 19 data operations every callback and plug-in object shares, in slot order.
#define DATA_SLOTS(Class)                                                                                    \
  SLOT_OF(Class, readInput), SLOT_OF(Class, writeInput), SLOT_OF(Class, getInputProperty),                   \
      SLOT_OF(Class, setInputProperty), SLOT_OF(Class, readOutput), SLOT_OF(Class, writeOutput),             \
      SLOT_OF(Class, getOutputProperty), SLOT_OF(Class, setOutputProperty),                                  \
      SLOT_OF(Class, readStateVariable), SLOT_OF(Class, writeStateVariable),                                 \
      SLOT_OF(Class, getStateVariableProperty), SLOT_OF(Class, setStateVariableProperty),                    \
      SLOT_OF(Class, readConfigVariable), SLOT_OF(Class, writeConfigVariable),                               \
      SLOT_OF(Class, getConfigVariableProperty), SLOT_OF(Class, setConfigVariableProperty),                  \
      SLOT_OF(Class, beginTransaction), SLOT_OF(Class, endTransaction), SLOT_OF(Class, setValueChangedAsync)

#endif
