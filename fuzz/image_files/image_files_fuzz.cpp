// The image reader's load and conversion over arbitrary file bytes, under the suffix of each image
// format this Qt installation writes: any image it gives is a whole BGR image.
#include <cstddef>
#include <cstdint>
#include <string>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "FuzzSetup.h"
#include "kavrik/units/dataexchange/blk_dataexchange_imagereader_sim/ImageReader.h"

using kavrik::units::dataexchange::ImageReader;

namespace {

/// The application (for the image format plug-ins) and a folder, kept to the end of the process.
struct Place {
  Place() : application(argc, argv) {}
  int argc = 1;
  char name[16] = "image_files";
  char* argv[2] = {name, nullptr};
  QCoreApplication application;
  QTemporaryDir folder;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Place* place = new Place;
  // Keep each decode small: the image plug-ins may allocate what a header promises.
  if (size > 64 * 1024) {
    return 0;
  }
  for (const QByteArray& format : ImageReader::formats()) {
    const QString path = place->folder.filePath("input." + QString::fromLatin1(format));
    {
      QFile file(path);
      if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fuzz::fail("cannot write " + path.toStdString());
      }
      file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const tyk::core::image::Image image = ImageReader::load(path);
    if (!image.isNull() && (image.info().format != tyk::core::image::BGR || image.info().width == 0 ||
                            image.info().height == 0 || image.info().channels != 3)) {
      fuzz::fail("a loaded " + format.toStdString() + " file is no whole BGR image");
    }
  }
  return 0;
}
