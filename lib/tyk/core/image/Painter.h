#ifndef TYK_CORE_IMAGE_PAINTER_H
#define TYK_CORE_IMAGE_PAINTER_H

#include "tyk/core/Color.h"
#include "tyk/core/image/Image.h"

namespace tyk {
namespace core {
namespace image {

/// Paints into one image. Pixels that the image shares with copies of it
/// (other images, variants, ring buffers) are copied first, so the copies keep
/// what they held. The image must outlive the painter. Gray
/// pixels take the colour's luma; formats without alpha ignore it; HSV, YCbCr,
/// HLS and ThreeChannel take red, green and blue as their three channels.
/// Painting outside the image is clipped.
class Painter {
public:
  /// The pen starts white and 1 pixel wide.
  explicit Painter(Image& image);

  /// Paints every pixel of the image.
  void fill(const Color& color);
  /// A width below 1 counts as 1.
  void setPen(const Color& color, int width = 1);
  /// Paints a square of pen width centred on (x, y); Color::null paints in the pen's colour.
  void drawPoint(int x, int y, const Color& color = Color::null);

private:
  /// The pixels to write, the image's own; null when nothing can be painted.
  unsigned char* target();
  void put(unsigned char* p, const Color& color) const;

  Image* _image;
  Color _penColor;
  int _penWidth;
};

} // namespace image
} // namespace core
} // namespace tyk

#endif
