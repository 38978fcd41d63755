#ifndef TESSIL_SIDE_H
#define TESSIL_SIDE_H

#include <cstdint>

#include "tessil/XmlString.h"

namespace util {

/// The side of a block on which a connector is drawn, as a set of side bits.
enum Side : std::int32_t {
  UndefinedSide = 0,
  LeftSide = 1,
  RightSide = 2,
  TopSide = 4,
  TopLeftSide = 5,
  BottomSide = 8,
  BottomRightSide = 10
};

Side sideFromXmlString(const XmlString& text);
XmlString sideToXmlString(Side side);

} // namespace util

#endif
