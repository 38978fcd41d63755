#ifndef TYK_CORE_MEMORY_BYTEARRAYIMPL_H
#define TYK_CORE_MEMORY_BYTEARRAYIMPL_H

#include <vector>

namespace tyk {
namespace core {
namespace memory {

/// Storage record of a byte array. The bytes are followed by a zero byte that
/// the size does not count, so the data can be handed to C-string readers.
class ByteArrayImpl {
public:
  ByteArrayImpl();
  ByteArrayImpl(const char* bytes, int count);

  int size() const { return static_cast<int>(bytes.size()) - 1; }

  std::vector<char> bytes;
};

} // namespace memory
} // namespace core
} // namespace tyk

#endif
