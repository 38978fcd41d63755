/*
 * Lists the matching files once in start(); each step() then moves an index and outputs a file
 * from that list or a generated picture. Files added later are not seen before the next start.
 * step() and readImage() share the index: the first advances it, the second wraps it into the
 * list, so the "index" output carries the wrapped position.
 */
#include "ImageReader.h"

#include <climits>

#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QStandardPaths>

#include "tyk/core/Color.h"
#include "tyk/core/StringList.h"
#include "tyk/core/image/Painter.h"
#include "tyk/qt/Convert.h"

namespace kavrik {
namespace units {
namespace dataexchange {

typedef tyk::core::variant::Variant Variant;
namespace ci = tyk::core::image;

namespace {

/// The dots of the test picture repeat after this many indices (the periods of 2i, 3i and 4i
/// over 640 all divide it).
const long long testPeriod = 640;

// A triangle wave of period 640 between 0 and 320, for v of zero or more: 319 gives 319, 400 gives
// 240 and 639 gives 1.
long long bounce(long long v) {
  const long long m = v % 640;
  return m > 319 ? 640 - m : m;
}

} // namespace

const QList<QByteArray>& ImageReader::formats() {
  static const QList<QByteArray> list = QImageWriter::supportedImageFormats();
  return list;
}

const QString& ImageReader::myPicturesDir() {
  static const QString folder = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0);
  return folder;
}

ImageReader::ImageReader(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE) {}

void ImageReader::start() {
  // One before the first file, so that the first counting step arrives at 0.
  _index = -1;
  _files.clear();
  QString folder = QString::fromStdString(readInput("directory").toString());
  if (folder.isEmpty()) {
    folder = myPicturesDir();
  }
  _folder = QDir(folder);
  const QString prefix = QString::fromStdString(readInput("prefix").toString());
  // The test for an empty name is needed because a QDir with an empty path stands for the working
  // directory, which exists and would be listed.
  if (!folder.isEmpty() && _folder.exists()) {
    QStringList filters;
    for (const QByteArray& format : formats()) {
      filters << prefix + "*." + QString::fromLatin1(format);
    }
    _folder.setNameFilters(filters);
    // Without QDir::CaseSensitive the name filters ignore case.
    _folder.setFilter(QDir::Files);
    _folder.setSorting(QDir::Name | QDir::IgnoreCase);
    _files = _folder.entryList();
  }
  tyk::core::StringList files;
  for (const QString& file : _files) {
    files.append(file.toStdString());
  }
  writeOutput("files", Variant(files));
  writeStateVariable("running", Variant(true));
}

void ImageReader::stop() { writeStateVariable("running", Variant(false)); }

void ImageReader::step() {
  const int number = read(_number).toInt();
  // Past INT_MAX the count restarts in phase: 2147483647 % 640 is 127, so 128 follows, just as
  // 2147483648 % 640 is 128.
  if (number < 0) {
    // Never past INT_MAX: the count goes on from an index that shows the same test picture.
    _index = _index == INT_MAX ? static_cast<int>(_index % testPeriod) + 1 : _index + 1;
  } else if (_index == number) {
    return;
  } else {
    _index = number;
  }
  if (read(_test).toBool()) {
    write(_image, Variant(test(_index)));
    return;
  }
  const ci::Image image = readImage();
  // A file that does not load leaves the last image standing, but its index is still output.
  if (!image.isNull()) {
    write(_image, Variant(image));
  }
  write(_indexOutput, Variant(_index));
}

ci::Image ImageReader::readImage() {
  if (_files.isEmpty()) {
    return ci::Image();
  }
  // With 3 files, index 3 becomes 0. The return above keeps an empty list from causing a division
  // by zero.
  _index %= _files.size();
  return load(_folder.absolutePath() + QDir::separator() + _files.at(_index));
}

ci::Image ImageReader::load(const QString& path) {
  QImageReader reader(path);
  // Goes by the file's content, so an image with the wrong extension still loads.
  reader.setDecideFormatFromContent(true);
  const QImage image = reader.read();
  return tyk::qt::convert(image);
}

ci::Image ImageReader::test(long long i) {
  ci::Image image(ci::ImageInfo(320, 240, ci::RGB));
  ci::Painter painter(image);
  painter.fill(tyk::core::Color::white);
  painter.setPen(tyk::core::Color::red, 50);
  painter.drawPoint(static_cast<int>(bounce(2 * i)), 50);
  painter.setPen(tyk::core::Color::green, 50);
  painter.drawPoint(static_cast<int>(bounce(3 * i)), 100);
  painter.setPen(tyk::core::Color::blue, 50);
  painter.drawPoint(static_cast<int>(bounce(4 * i)), 150);
  return image;
}

} // namespace dataexchange
} // namespace units
} // namespace kavrik
