#ifndef TESSIL_GEN_OINDENTSTREAM_H
#define TESSIL_GEN_OINDENTSTREAM_H

#include "tessil/gen/oindentstream_pbase.h"

#include <ostream>

namespace util {

/// An output stream that indents its lines by tabs, steered by the
/// manipulators util::indent and util::rev_indent.
class oindentstream : private oindentstream_pbase, public std::ostream {
public:
  oindentstream(std::ostream& target, int step);
  ~oindentstream() override;

  /// The stream slot that holds an indenting stream's buffer.
  static int slotIndex();
};

/// One more level on an indenting stream; nothing on any other stream.
std::ostream& indent(std::ostream& out);
/// One level less on an indenting stream, never below 0; nothing on any other.
std::ostream& rev_indent(std::ostream& out);

} // namespace util

#endif
