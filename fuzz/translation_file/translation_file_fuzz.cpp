// Fuzz target of the translation file reader of block and device types, with and without the
// editor's namespace prefix; a file that loads is written back by the serialiser and looked up.
#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

#include "tyk/qt/translation/Loader.h"
#include "tyk/qt/translation/Manager.h"
#include "tyk/qt/translation/Serialiser.h"

using namespace tyk::qt::translation;

namespace {

void loadWith(const QString& path, const QString& prefix) {
  Manager::singleton().setXmlNamespace(prefix);
  Loader loader;
  if (!loader.load(path)) {
    if (loader.currentError().isEmpty()) {
      std::abort();
    }
    return;
  }
  QDomDocument document;
  const QDomElement saved = Serialiser().save(loader.container(), document);
  if (saved.childNodes().count() != loader.container()->keys().size()) {
    std::abort();
  }
  for (const QString& key : loader.container()->keys()) {
    loader.container()->tr(key, true);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QTemporaryDir dir;
  static const QString path = dir.filePath(QStringLiteral("input.xml"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      std::abort();
    }
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  loadWith(path, QString());
  loadWith(path, QStringLiteral("tr"));
  return 0;
}
