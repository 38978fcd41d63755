// Overlay texts of block icons: the input up to its first NUL byte is an overlay item's source
// text, the rest its destination text, composed onto a fixed 48 x 48 base with a 32 x 32 overlay
// and an image map. Every composition keeps the base's size; texts never crash the painter.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>

#include <boost/make_shared.hpp>

#include "FuzzQtApplication.h"
#include "FuzzSetup.h"
#include "canvo/sdf/PixmapGenerator.h"

namespace {

// Made before the first input, removed at exit.
const QTemporaryDir& icons() {
  static QTemporaryDir dir;
  static const bool written = [] {
    QImage base(48, 48, QImage::Format_ARGB32);
    base.fill(Qt::white);
    base.save(dir.filePath("base.png"));
    QImage over(32, 32, QImage::Format_ARGB32);
    over.fill(Qt::red);
    over.save(dir.filePath("over.png"));
    QFile map(dir.filePath("parts.map"));
    if (map.open(QIODevice::WriteOnly)) {
      map.write("<i xmlns:map=\"u\"><map:imageMap map:image=\"over.png\">"
                "<map:item map:name=\"a\" map:left=\"4\" map:top=\"4\" map:width=\"8\" map:height=\"8\"/>"
                "<map:item map:name=\"huge\" map:left=\"-99999999\" map:top=\"0\" map:width=\"99999999999\" "
                "map:height=\"2\"/></map:imageMap></i>");
    }
    return true;
  }();
  (void)written;
  return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::qtApplication();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = bytes.find('\0');
  const std::string source = split == std::string::npos ? bytes : bytes.substr(0, split);
  const std::string dest = split == std::string::npos ? std::string("[rb]") : bytes.substr(split + 1);
  using canvo::sdf::PixmapGenerator;
  const PixmapGenerator::Folders folders{boost::filesystem::path(icons().path().toStdString())};
  for (const char* overlay : {"over.png", "parts.map"}) {
    auto spec = boost::make_shared<morlin::model::GuiInfo::IconSpec>();
    spec->push_back(boost::make_shared<const morlin::model::GuiInfo::IconSpecItem>(overlay, source, dest));
    const QPixmap composed = PixmapGenerator::generatePixmap("base.png", folders, spec);
    if (composed.size() != QSize(48, 48)) {
      fuzz::fail("a composition changed the base's size");
    }
  }
  // Every input adds compositions to the process-wide cache, which the editor never empties.
  PixmapGenerator::clearCache();
  QRect rect;
  if (PixmapGenerator::parseCoordinates(source, &rect) && std::abs(rect.x()) > (1 << 20)) {
    fuzz::fail("coordinates outside the limits");
  }
  return 0;
}
