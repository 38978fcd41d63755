// Icon image maps: the input is a ".map" file's bytes, read with a rectangle map. A text that is
// read gives its rectangles within the coordinate limits and reads the same way again; one that is
// refused says why and leaves the rectangle map as it was.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "FuzzSetup.h"
#include "canvo/sdf/PixmapGenerator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
  using canvo::sdf::PixmapGenerator;
  PixmapGenerator::RectangleMap rectangles{{"kept", QRect(1, 2, 3, 4)}};
  bool found = false;
  QString image;
  QString error;
  if (!PixmapGenerator::readImageMap(bytes, &found, &image, &rectangles, &error)) {
    if (error.isEmpty()) {
      fuzz::fail("a refused map gives no reason");
    }
    if (rectangles.size() != 1 || rectangles.count("kept") != 1) {
      fuzz::fail("a refused map changed the rectangle map");
    }
    return 0;
  }
  if (!found && (rectangles.size() != 1 || !image.isEmpty())) {
    fuzz::fail("a document without map changed the results");
  }
  const int limit = 1 << 20;
  for (const auto& entry : rectangles) {
    const QRect& r = entry.second;
    if (found && (std::abs(r.x()) > limit || std::abs(r.y()) > limit || std::abs(r.width()) > limit ||
                  std::abs(r.height()) > limit)) {
      fuzz::fail("a rectangle outside the coordinate limits");
    }
  }
  PixmapGenerator::RectangleMap again;
  bool foundAgain = false;
  QString imageAgain;
  QString errorAgain;
  if (!PixmapGenerator::readImageMap(bytes, &foundAgain, &imageAgain, &again, &errorAgain) ||
      foundAgain != found || imageAgain != image || (found && again != rectangles)) {
    fuzz::fail("the same map reads differently");
  }
  return 0;
}
