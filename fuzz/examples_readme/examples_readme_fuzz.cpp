// The README.md beside the installed examples, which File, Open Example reads for the examples'
// titles and lines: the input is the file's text. Whatever it holds, every project it describes
// gets a menu entry that starts with its title and shows no lone "&" (which would become a
// shortcut).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QString>

#include "FuzzSetup.h"
#include "vantel/menu/File.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString readme = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
  const auto texts = vantel::menu::File::exampleTexts(readme);
  for (auto it = texts.constBegin(); it != texts.constEnd(); ++it) {
    const QString entry = vantel::menu::File::exampleEntry(it.key(), texts);
    QString title = it.value().title;
    if (it.key().isEmpty() || title.isEmpty() ||
        !entry.startsWith(title.replace('&', QStringLiteral("&&")))) {
      std::abort();
    }
    if (entry.count('&') % 2 != 0) {
      std::abort();
    }
  }
  return 0;
}
