/*
 * Combines a Point and a Size into a plain value whose emptiness and equality follow from theirs.
 */
#ifndef TYK_CORE_ROI_H
#define TYK_CORE_ROI_H

#include "tyk/core/Point.h"
#include "tyk/core/Size.h"

namespace tyk {
namespace core {

/// A region of interest: top-left corner and size.
class Roi {
public:
  // Starts at (0, 0) with size 0 x 0, so it is empty.
  Roi() {}
  Roi(const Point& offset, const Size& size) : _offset(offset), _size(size) {}

  const Point& offset() const { return _offset; }
  const Size& size() const { return _size; }
  void setOffset(const Point& p) { _offset = p; }
  void setSize(const Size& s) { _size = s; }
  bool isEmpty() const { return _size.isEmpty(); }

  // Point's equality ignores colour, so regions whose offsets differ only in colour are equal.
  bool operator==(const Roi& o) const { return _offset == o._offset && _size == o._size; }
  bool operator!=(const Roi& o) const { return !(*this == o); }

private:
  Point _offset;
  Size _size;
};

} // namespace core
} // namespace tyk

#endif
