#ifndef TYK_CORE_MEMORY_BYTEARRAYCONST_H
#define TYK_CORE_MEMORY_BYTEARRAYCONST_H

#include "tyk/core/SharedBase.h"
#include "tyk/core/memory/ByteArrayImpl.h"

namespace tyk {
namespace core {
namespace memory {

/// Read access to shared bytes. Copies share the storage record; nothing
/// writes into it after construction.
class ByteArrayConst {
public:
  ByteArrayConst();
  ByteArrayConst(const ByteArrayConst& other);
  ByteArrayConst& operator=(const ByteArrayConst& other);
  ~ByteArrayConst();

  int size() const;
  /// Never null; the byte after the last one is zero.
  const unsigned char* constData() const;
  const char* constData_s() const;

protected:
  explicit ByteArrayConst(ByteArrayImpl* impl);

private:
  SharedBase<ByteArrayImpl> _storage;
};

} // namespace memory
} // namespace core
} // namespace tyk

#endif
