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
