/*
 * Saves incoming images as numbered files. start() reads folder, prefix, digits and format once,
 * so later changes to those inputs take effect at the next start. Each step() then converts the
 * image, builds its path, writes it and counts the success; failures go to report(), whose memory
 * of reasons start() clears.
 */
#include "ImageWriter.h"

#include <QImage>
#include <QImageWriter>
#include <QStandardPaths>

#include "tessil/Log.h"
#include "tyk/core/image/Image.h"
#include "tyk/qt/Convert.h"

namespace kavrik {
namespace units {
namespace dataexchange {

typedef tyk::core::variant::Variant Variant;

const QList<QByteArray>& ImageWriter::formats() {
  static const QList<QByteArray> list = QImageWriter::supportedImageFormats();
  return list;
}

const QString& ImageWriter::myPicturesDir() {
  // value(0) gives an empty string for an empty list, where at(0) would be out of range; start()
  // handles that empty result.
  static const QString folder = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0);
  return folder;
}

QString ImageWriter::formatAt(int index) {
  if (index < 0 || index >= formats().size()) {
    return "bmp";
  }
  return QString::fromLatin1(formats().at(index));
}

QString ImageWriter::fileName(const QString& prefix, unsigned int number, int zeros, const QString& format) {
  // Prefix "img", number 7, zeros 4 and format "png" give "img_0007.png"; 12345 keeps its five
  // digits. Negative widths become 0 because QString::arg would pad on the right for them. The
  // prefix is concatenated, so a "%1" in it stays literal.
  return prefix + "_" + QString("%1").arg(number, zeros > 0 ? zeros : 0, 10, QChar('0')) + "." + format;
}

ImageWriter::ImageWriter(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void ImageWriter::start() {
  QString folder = QString::fromStdString(readInput("directory").toString());
  if (folder.isEmpty()) {
    folder = myPicturesDir();
  }
  // An empty QDir would mean the working folder; without a pictures location there is no folder.
  _folder = folder.isEmpty() ? QDir("/nonexistent-pictures-location") : QDir(folder);
  _prefix = QString::fromStdString(readInput("prefix").toString());
  _zeros = readInput("numzeros").toInt();
  _format = formatAt(readInput("format").toInt());
  // Numbering restarts with each run, so the same folder, prefix and format lead to the same file
  // names again.
  _number = 0;
  _saved = 0;
  _reported.clear();
  writeStateVariable("running", Variant(true));
}

void ImageWriter::stop() { writeStateVariable("running", Variant(false)); }

void ImageWriter::step() {
  if (!read(_enable).toBool() || !_folder.exists()) {
    return;
  }
  const QImage image = tyk::qt::convert(read(_image).toImage(), true);
  const QString path = _folder.absolutePath() + "/" + fileName(_prefix, _number, _zeros, _format);
  // Advanced before the outcome is known: if the second of three images fails, numbers 0 and 2 are
  // stored and "step" shows 2.
  ++_number;
  if (image.isNull()) {
    report(TYK_MESSAGE("kavrik::units::dataexchange::ImageWriter",
                       "no image that can be saved (empty, or not 8 bits per channel)"),
           path);
    return;
  }
  // No format is set here, so QImageWriter takes it from the path's suffix.
  QImageWriter writer(path);
  if (!writer.write(image)) {
    report(tyk::core::Message::verbatim(writer.errorString().toStdString()), path);
    return;
  }
  ++_saved;
  write(_step, Variant(_saved));
}

void ImageWriter::report(const tyk::core::Message& reason, const QString& path) {
  // The path is left out of the key, since it changes with every number and would make each
  // failure look new.
  if (_reported.insert(reason.english()).second) {
    tessil::Log::singleton() << tessil::Log::Error
                             << TYK_MESSAGE("kavrik::units::dataexchange::ImageWriter",
                                            "Image Writer: cannot save \"%1\": %2")
                                    .arg(path.toStdString())
                                    .arg(reason)
                             << '\n';
  }
}

} // namespace dataexchange
} // namespace units
} // namespace kavrik
