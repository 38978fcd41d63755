#ifndef KAVRIK_UNITS_DATAEXCHANGE_IMAGEWRITER_H
#define KAVRIK_UNITS_DATAEXCHANGE_IMAGEWRITER_H

#include <set>
#include <string>

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>

#include "tyk/core/Message.h"
#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace dataexchange {

/// Stores the images arriving at its input as numbered files (prefix, "_", the zero-padded file
/// number, ".", format) in an existing folder. The file number advances with every enabled step;
/// "step" counts the images actually saved, and a failed save is logged once per run and reason.
class ImageWriter : public plugin::simulation::Unit {
public:
  explicit ImageWriter(plugin::simulation::UnitDelegate& delegate);
  void start() override;
  void stop() override;
  void step() override;

  /// The image formats this Qt installation can write, in the order it reports them, taken once.
  static const QList<QByteArray>& formats();
  /// The first of the user's standard pictures locations, taken once.
  static const QString& myPicturesDir();

  /// The format at `index` of formats(), "bmp" when the index is outside the list.
  static QString formatAt(int index);
  /// The file name of image `number`: prefix + "_" + number with at least `zeros` digits + "." + format.
  static QString fileName(const QString& prefix, unsigned int number, int zeros, const QString& format);

private:
  /// Reports a file not saved, once per reason in a run.
  void report(const tyk::core::Message& reason, const QString& path);

  QDir _folder;
  QString _prefix;
  int _zeros = 0;
  QString _format;
  unsigned int _number = 0;
  unsigned int _saved = 0;
  std::set<std::string> _reported;
  plugin::simulation::BoundVariable _enable{plugin::simulation::INPUT_VARIABLE, "enable"};
  plugin::simulation::BoundVariable _image{plugin::simulation::INPUT_VARIABLE, "image"};
  plugin::simulation::BoundVariable _step{plugin::simulation::STATE_VARIABLE, "step"};
};

} // namespace dataexchange
} // namespace units
} // namespace kavrik

#endif
