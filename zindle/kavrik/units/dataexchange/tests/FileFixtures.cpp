/*
 * Supplies what the file block tests share: a temporary folder, a recorder of log lines, a Python
 * runner, and a generator and comparison for images. Folder resolves every name through path, so
 * its file operations stay relative to one QTemporaryDir. LogLines fills its list from a log
 * callback, which is why its access is locked.
 */
#include "FileFixtures.h"

#include <algorithm>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QProcess>

namespace filetest {

Folder::Folder() {}

// An empty name gives the folder itself.
QString Folder::path(const QString& name) const { return name.isEmpty() ? _dir.path() : _dir.filePath(name); }

QString Folder::write(const QString& name, const QByteArray& bytes) const {
  QFile file(path(name));
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    file.write(bytes);
  }
  return file.fileName();
}

// A file that cannot be opened reads as empty, so a test can poll for output before the block has
// created the file.
QByteArray Folder::read(const QString& name) const {
  QFile file(path(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Folder::exists(const QString& name) const { return QFile::exists(path(name)); }

QStringList Folder::files() const {
  QStringList names = QDir(_dir.path()).entryList(QDir::Files);
  names.sort();
  return names;
}

LogLines::LogLines()
    : _id(tessil::Log::registerReceiver(
          [this](tessil::Log::LogMessageVerbosity, const std::string& text) {
            std::lock_guard<std::mutex> lock(_mutex);
            _lines.push_back(text);
          },
          tessil::Log::VerbosityWarning)) {}

// The receiver captures this, so it must be unregistered before the members it uses are destroyed.
LogLines::~LogLines() { tessil::Log::unregisterReceiver(_id); }

std::vector<std::string> LogLines::lines() const {
  std::lock_guard<std::mutex> lock(_mutex);
  // Returns a copy, which stays valid while further messages arrive.
  return _lines;
}

QByteArray python(const QString& script, const QStringList& arguments) {
  QProcess process;
  process.start("/usr/bin/python3", QStringList{"-c", script} + arguments);
  // A script that does not start, runs past 60 seconds, crashes or exits with a non-zero code
  // counts as failed.
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    return "FAILED " + process.readAllStandardError();
  }
  return process.readAllStandardOutput();
}

tyk::core::image::Image pattern(unsigned width, unsigned height, int seed) {
  tyk::core::image::Image image(tyk::core::image::ImageInfo(width, height, tyk::core::image::BGR));
  for (unsigned y = 0; y < height; ++y) {
    unsigned char* row = image.data() + y * image.step();
    for (unsigned x = 0; x < width; ++x) {
      // The casts wrap modulo 256. With seed 3, the pixel at x = 1, y = 2 gets blue 7 + 3 = 10,
      // green 10 + 9 = 19 and red 9; red does not depend on the seed.
      row[3 * x] = static_cast<unsigned char>(x * 7 + seed);
      row[3 * x + 1] = static_cast<unsigned char>(y * 5 + seed * 3);
      row[3 * x + 2] = static_cast<unsigned char>((x + y) * 3);
    }
  }
  return image;
}

bool samePixels(const tyk::core::image::Image& a, const tyk::core::image::Image& b) {
  // Null images never compare equal, not even to each other.
  if (a.isNull() || b.isNull() || a.info().width != b.info().width || a.info().height != b.info().height ||
      a.info().format != b.info().format) {
    return false;
  }
  // Counts three bytes per pixel, so a 16 pixel wide row compares 48 bytes whatever each image's
  // step is.
  const std::size_t bytes = static_cast<std::size_t>(a.info().width) * 3;
  for (unsigned y = 0; y < a.info().height; ++y) {
    if (std::memcmp(a.constData() + y * a.step(), b.constData() + y * b.step(), bytes) != 0) {
      return false;
    }
  }
  return true;
}

} // namespace filetest
