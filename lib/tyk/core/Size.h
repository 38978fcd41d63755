#ifndef TYK_CORE_SIZE_H
#define TYK_CORE_SIZE_H

namespace tyk {
namespace core {

/// Width and height of an image or a region.
class Size {
public:
  Size() : _width(0), _height(0) {}
  Size(unsigned int width, unsigned int height) : _width(width), _height(height) {}

  unsigned int width() const { return _width; }
  unsigned int height() const { return _height; }
  bool isEmpty() const { return _width == 0 || _height == 0; }

  bool operator==(const Size& o) const { return _width == o._width && _height == o._height; }
  bool operator!=(const Size& o) const { return !(*this == o); }

private:
  unsigned int _width;
  unsigned int _height;
};

} // namespace core
} // namespace tyk

#endif
