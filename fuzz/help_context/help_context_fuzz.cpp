// Help context files and the contexts looked up in them: the input up to its first NUL byte is the
// file, every line after it a context (with '|' and '/' forms). The topics read are numbers
// greater than 0, every lookup answers 0 or one of them, and every page read belongs to one of
// them and stays inside the help folder.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include "FuzzSetup.h"
#include "canvo/HelpSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
  const int split = bytes.indexOf('\0');
  const QByteArray file = split < 0 ? bytes : bytes.left(split);
  const QMap<QString, int> topics = canvo::HelpSystem::readTopics(file);
  const QList<int> values = topics.values();
  for (const int value : values) {
    if (value <= 0) {
      fuzz::fail("a topic number that is not greater than 0");
    }
  }
  const QMap<int, QString> pages = canvo::HelpSystem::readPages(file);
  for (auto it = pages.begin(); it != pages.end(); ++it) {
    const QString path = it.value().section('#', 0, 0);
    if (!values.contains(it.key())) {
      fuzz::fail("a page for a topic the file does not hold");
    }
    if (path.isEmpty() || path.startsWith('/') || path.contains(':') || path.split('/').contains("..")) {
      fuzz::fail("a page outside the help folder");
    }
  }
  const QList<QByteArray> contexts =
      split < 0 ? QList<QByteArray>{"upload_project", "A|B/C", "A/C|B"} : bytes.mid(split + 1).split('\n');
  for (const QByteArray& context : contexts) {
    const int topic = canvo::HelpSystem::lookup(topics, QString::fromUtf8(context));
    if (topic != 0 && !values.contains(topic)) {
      fuzz::fail("a lookup answers a topic the file does not hold");
    }
  }
  return 0;
}
