#ifndef KAVRIK_UNITS_DATAEXCHANGE_IMAGEREADER_H
#define KAVRIK_UNITS_DATAEXCHANGE_IMAGEREADER_H

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

#include "plugin/simulation/Unit.h"
#include "tyk/core/image/Image.h"

namespace kavrik {
namespace units {
namespace dataexchange {

/// Plays back a folder of images: at start the files whose names begin with the prefix and end
/// in a writable image format are listed; each step outputs the next one (a negative "number")
/// or the one with the given index, or, in test mode, a generated picture with moving dots.
class ImageReader : public plugin::simulation::Unit {
public:
  explicit ImageReader(plugin::simulation::UnitDelegate& delegate);
  void start() override;
  void stop() override;
  void step() override;

  /// The image formats this Qt installation can write, taken once.
  static const QList<QByteArray>& formats();
  /// The first of the user's standard pictures locations, taken once.
  static const QString& myPicturesDir();

  /// The file at `path` as a BGR image; a null image when it does not load.
  static tyk::core::image::Image load(const QString& path);
  /// The 320 x 240 RGB test picture of index i: white, with a red, a green and a blue dot 50
  /// pixels wide moving back and forth across it at 2, 3 and 4 pixels per index.
  static tyk::core::image::Image test(long long i);

private:
  tyk::core::image::Image readImage();

  int _index = -1;
  QDir _folder;
  QStringList _files;
  plugin::simulation::BoundVariable _number{plugin::simulation::INPUT_VARIABLE, "number"};
  plugin::simulation::BoundVariable _test{plugin::simulation::INPUT_VARIABLE, "test"};
  plugin::simulation::BoundVariable _image{plugin::simulation::OUTPUT_VARIABLE, "image"};
  plugin::simulation::BoundVariable _indexOutput{plugin::simulation::OUTPUT_VARIABLE, "index"};
};

} // namespace dataexchange
} // namespace units
} // namespace kavrik

#endif
