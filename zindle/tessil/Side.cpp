/*
 * Converts sides to their XML texts and back through one table, searched from its start in both
 * directions. Text that matches no entry exactly reads as UndefinedSide. The words written for
 * UndefinedSide and for unlisted values are not in the table, so they read back as UndefinedSide
 * too.
 */
#include "tessil/Side.h"

namespace util {

namespace {

struct SideText {
  Side side;
  const char* text;
};

// In the order in which texts are matched.
const SideText g_sides[] = {{LeftSide, "left"},       {RightSide, "right"},
                            {TopSide, "top"},         {BottomSide, "bottom"},
                            {TopLeftSide, "topLeft"}, {BottomRightSide, "bottomRight"}};

} // namespace

Side sideFromXmlString(const XmlString& text) {
  for (const SideText& entry : g_sides) {
    if (text == entry.text) {
      return entry.side;
    }
  }
  return UndefinedSide;
}

XmlString sideToXmlString(Side side) {
  if (side == UndefinedSide) {
    return XmlString("UndefinedSide");
  }
  for (const SideText& entry : g_sides) {
    if (entry.side == side) {
      return XmlString(entry.text);
    }
  }
  // Reached by bit sets without an entry, such as LeftSide | RightSide = 3.
  return XmlString("NoSide");
}

} // namespace util
