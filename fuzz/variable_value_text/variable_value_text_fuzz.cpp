// Texts typed into the value cells of the variable manager: the first byte picks the variable's
// type, the rest is the typed text (UTF-8). The editors' conversion either refuses the text or
// gives a value whose display text reads back as the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>

#include <QString>

#include "FuzzSetup.h"
#include "canvo/project/GlobalVariable.h"
#include "canvo/variablemanager/ValueText.h"

namespace {

// The catalogue's types and the wider integers the editors also know.
const char* const kTypes[] = {"bool",    "int16",  "int",    "int32",       "uint",      "uint32", "float",
                              "float32", "double", "string", "floatvector", "intvector", "pose",   "path",
                              "int8",    "uint8",  "uint16", "int64",       "uint64"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzSetup::instance();
  if (size == 0) {
    return 0;
  }
  const QString type = QString::fromLatin1(kTypes[data[0] % (sizeof(kTypes) / sizeof(kTypes[0]))]);
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
  bool ok = false;
  const auto value = canvo::variablemanager::valueFromText(type, text, &ok);
  if (!ok) {
    if (!value.isEmpty()) {
      std::fprintf(stderr, "refused text gave a value\n");
      std::abort();
    }
    return 0;
  }
  const QString shown = canvo::project::GlobalVariable::valueText(type, value);
  bool again = false;
  const auto reread = canvo::variablemanager::valueFromText(type, shown, &again);
  if (!again || canvo::project::GlobalVariable::valueText(type, reread) != shown) {
    std::fprintf(stderr, "%s: \"%s\" shown as \"%s\" does not read back\n", type.toUtf8().constData(),
                 text.toUtf8().constData(), shown.toUtf8().constData());
    std::abort();
  }
  return 0;
}
