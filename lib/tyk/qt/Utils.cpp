#include "tyk/qt/Utils.h"

#include <QStringList>

#include <atomic>

namespace tyk {
namespace qt {

int versionNumber(const QString& version) {
  const QStringList parts = version.split(QLatin1Char('.'));
  int value = 0;
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    const ushort part = i < parts.size() ? parts.at(i).toUShort(&ok, 10) : 0;
    value = (value << 8) | (ok ? part : 0);
  }
  return value;
}

int qtVersion() {
  // Two first calls at once compute the same value; the atomic keeps that race benign.
  static std::atomic<int> version(0);
  int value = version.load(std::memory_order_relaxed);
  if (value == 0) {
    value = versionNumber(QString::fromLatin1(qVersion()));
    version.store(value, std::memory_order_relaxed);
  }
  return value;
}

QByteArray textToUtf8(const QString& text) { return text.toUtf8(); }

QString utf8ToText(const QByteArray& bytes) { return QString::fromUtf8(bytes); }

void setWindowCloseButtonEnabled(QWidget*, bool) {}

} // namespace qt
} // namespace tyk
