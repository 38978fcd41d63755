#ifndef KAVRIK_UNITS_DATAEXCHANGE_TESTS_FILEFIXTURES_H
#define KAVRIK_UNITS_DATAEXCHANGE_TESTS_FILEFIXTURES_H

#include <mutex>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "tessil/Log.h"
#include "tyk/core/image/Image.h"

namespace filetest {

/// A fresh folder removed at the end of the test.
class Folder {
public:
  Folder();
  QString path(const QString& name = QString()) const;
  /// Writes `bytes` to the file `name` (replacing it) and returns its path.
  QString write(const QString& name, const QByteArray& bytes) const;
  QByteArray read(const QString& name) const;
  bool exists(const QString& name) const;
  /// The names of the files in the folder, sorted.
  QStringList files() const;

private:
  QTemporaryDir _dir;
};

/// The log lines at Warning or above while it lives.
class LogLines {
public:
  LogLines();
  ~LogLines();
  std::vector<std::string> lines() const;

private:
  tessil::Log::ReceiverId _id;
  mutable std::mutex _mutex;
  std::vector<std::string> _lines;
};

/// Runs Debian's python3 with the script and arguments; its standard output, or a text starting
/// with "FAILED" and its error output.
QByteArray python(const QString& script, const QStringList& arguments = QStringList());

/// A BGR image whose pixels change with the position and `seed`.
tyk::core::image::Image pattern(unsigned width, unsigned height, int seed = 0);
/// Pixel bytes equal, row by row, ignoring the row padding.
bool samePixels(const tyk::core::image::Image& a, const tyk::core::image::Image& b);

} // namespace filetest

#endif
