/*
 * Turns the text of a value cell into a typed Variant and code text into what the user sees.
 * valueFromText chooses a reader by the type's name: poses and float vectors go through
 * cleanedNumbers and their friendly-string readers, the rest through the Serializer, once the
 * chosen language's form has been undone. shownValue works the other way. Type names are compared
 * exactly, and a name in none of the lists is treated as numeric.
 */
#include "canvo/variablemanager/ValueText.h"

#include "tyk/core/TextForms.h"
#include "tyk/core/variant/Serializer.h"
#include "tyk/navigation/Pose.h"
#include "tyk/qt/translation/NumberFormat.h"

namespace canvo {
namespace variablemanager {

using tyk::core::variant::Variant;

// A comma is a decimal point here, never a separator: "(1,5 2)" becomes "1.5 2".
QString cleanedNumbers(const QString& text) {
  QString cleaned = text;
  cleaned.replace(QLatin1Char(','), QLatin1Char('.'));
  cleaned.remove(QLatin1Char('('));
  cleaned.remove(QLatin1Char(')'));
  return cleaned;
}

namespace {

// Every type but the texts shows its numbers in the chosen language's form.
bool hasDecimals(const QString& type) {
  // These types keep their text untouched in both directions, so a string "1,5" keeps its comma.
  static const char* const kTexts[] = {"string", "qstring", "stringlist", "bytearray", "variant"};
  for (const char* name : kTexts) {
    if (type == QLatin1String(name)) {
      return false;
    }
  }
  return true;
}

} // namespace

QString shownValue(const QString& type, const QString& codeText) {
  using tyk::qt::translation::NumberFormat;
  if (type == QLatin1String("bool")) {
    // A flag reads as the chosen language's word; a text that is no flag's stays as it is.
    if (codeText == QLatin1String("true") || codeText == QLatin1String("false")) {
      return NumberFormat::truthText(codeText == QLatin1String("true"));
    }
    // Leaving other text alone keeps a malformed value visible instead of showing it as false.
    return codeText;
  }
  return hasDecimals(type) ? NumberFormat::shown(codeText) : codeText;
}

bool isIntegerType(const QString& type) {
  static const char* const kIntegers[] = {"int8",   "uint8", "int16",  "uint16", "int32",
                                          "uint32", "int64", "uint64", "int",    "uint"};
  for (const char* name : kIntegers) {
    if (type == QLatin1String(name)) {
      return true;
    }
  }
  return false;
}

Variant valueFromText(const QString& type, const QString& text, bool* ok) {
  bool good = false;
  Variant value;
  if (type == QLatin1String("pose")) {
    const tyk::navigation::Pose pose =
        tyk::navigation::poseFromFriendlyString(cleanedNumbers(text).toStdString(), &good);
    if (good) {
      value = Variant(pose);
    }
  } else if (type == QLatin1String("floatvector")) {
    const tyk::core::Vector<float> numbers =
        tyk::core::vectorFromFriendlyString<float>(cleanedNumbers(text).trimmed().toStdString(), &good);
    if (good) {
      value = Variant(numbers);
    }
  } else if (type == QLatin1String("bool")) {
    value = tyk::core::variant::Serializer::singleton().load(
        tyk::qt::translation::NumberFormat::truthFromShown(text).toStdString(), "bool", &good);
  } else {
    const QString code = hasDecimals(type) ? tyk::qt::translation::NumberFormat::fromShown(text) : text;
    value = tyk::core::variant::Serializer::singleton().load(code.toStdString(), type.toStdString(), &good);
  }
  // Whatever a reader returned on failure is dropped, so callers never see a half-read value.
  if (!good) {
    value = Variant();
  }
  // Callers that only need the variant may pass null.
  if (ok) {
    *ok = good;
  }
  return value;
}

} // namespace variablemanager
} // namespace canvo
