// Fuzz target of the languages file reader: any content either reads as a list of languages or
// is refused, and a refused content never lists a language.
#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tyk/qt/translation/Manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray content(reinterpret_cast<const char*>(data), static_cast<int>(size));
  std::vector<tyk::qt::translation::Manager::LanguageEntry> languages;
  if (!tyk::qt::translation::Manager::readLanguages(content, &languages) && !languages.empty()) {
    std::abort();
  }
  return 0;
}
