#include "tessil/gen/oindentstream.h"

namespace util {

namespace {
// Taken while the library loads, so that no two threads race for it later.
const int LoadTimeSlot = oindentstream::slotIndex();

indentbuf* indentBufferOf(std::ostream& out) {
  // A copied format (copyfmt) carries the slot to streams over other buffers.
  void* slot = out.pword(oindentstream::slotIndex());
  if (slot == nullptr || slot != static_cast<void*>(out.rdbuf())) {
    return nullptr;
  }
  return static_cast<indentbuf*>(slot);
}
} // namespace

int oindentstream::slotIndex() {
  static const int index = std::ios_base::xalloc();
  return index;
}

oindentstream::oindentstream(std::ostream& target, int step)
    : oindentstream_pbase(target.rdbuf(), step), std::ostream(&_buf) {
  (void)LoadTimeSlot;
  pword(slotIndex()) = &_buf;
}

oindentstream::~oindentstream() = default;

std::ostream& indent(std::ostream& out) {
  if (indentbuf* buf = indentBufferOf(out)) {
    buf->indent();
  }
  return out;
}

std::ostream& rev_indent(std::ostream& out) {
  if (indentbuf* buf = indentBufferOf(out)) {
    buf->rev_indent();
  }
  return out;
}

} // namespace util
