#ifndef TESSIL_GEN_OINDENTSTREAM_PBASE_H
#define TESSIL_GEN_OINDENTSTREAM_PBASE_H

#include "tessil/gen/indentbuf.h"

namespace util {

/// Holds the indenting buffer, so that it is built before the stream over it.
class oindentstream_pbase {
protected:
  oindentstream_pbase(std::streambuf* target, int step) : _buf(target, step) {}

  indentbuf _buf;
};

} // namespace util

#endif
