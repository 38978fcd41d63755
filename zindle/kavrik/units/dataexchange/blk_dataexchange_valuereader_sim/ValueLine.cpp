#include "ValueLine.h"

#include <QLocale>
#include <QTextStream>

namespace kavrik {
namespace units {
namespace dataexchange {

tyk::core::Vector<float> parseValueLine(const QByteArray& line) {
  tyk::core::Vector<float> values;
  QTextStream in(line, QIODevice::ReadOnly);
  in.setLocale(QLocale::c());
  for (;;) {
    float value = 0.0f;
    in >> value;
    if (in.status() != QTextStream::Ok) {
      break;
    }
    values.push_back(value);
  }
  return values;
}

QByteArray readValueLine(QIODevice& device, qint64 cap, bool* tooLong) {
  const QByteArray line = device.readLine(cap + 1);
  // Whether more follows is asked of the device itself: a character device such as /dev/zero
  // has no size and counts as at its end.
  char next = 0;
  *tooLong = line.size() >= cap && !line.endsWith('\n') && device.peek(&next, 1) == 1;
  return line;
}

bool skipValueLine(QIODevice& device, qint64 limit) {
  char buffer[64 * 1024];
  for (qint64 scanned = 0; scanned < limit;) {
    const qint64 count = device.readLine(buffer, qMin<qint64>(sizeof buffer, limit - scanned + 1));
    if (count <= 0) {
      return true;
    }
    scanned += count;
    if (buffer[count - 1] == '\n') {
      return true;
    }
  }
  return false;
}

QByteArray formatValueLine(const tyk::core::Vector<float>& values) {
  QByteArray line;
  {
    QTextStream out(&line, QIODevice::WriteOnly);
    out.setLocale(QLocale::c());
    for (int i = 0; i < values.size(); ++i) {
      if (i > 0) {
        out << '\t';
      }
      out << values[i];
    }
    out << '\n';
  }
  return line;
}

} // namespace dataexchange
} // namespace units
} // namespace kavrik
