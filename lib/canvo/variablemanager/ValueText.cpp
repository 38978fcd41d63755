#include "canvo/variablemanager/ValueText.h"

#include "tyk/core/TextForms.h"
#include "tyk/core/variant/Serializer.h"
#include "tyk/navigation/Pose.h"

namespace canvo {
namespace variablemanager {

using tyk::core::variant::Variant;

QString cleanedNumbers(const QString& text) {
  QString cleaned = text;
  cleaned.replace(QLatin1Char(','), QLatin1Char('.'));
  cleaned.remove(QLatin1Char('('));
  cleaned.remove(QLatin1Char(')'));
  return cleaned;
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
  } else {
    value = tyk::core::variant::Serializer::singleton().load(text.toStdString(), type.toStdString(), &good);
  }
  if (!good) {
    value = Variant();
  }
  if (ok) {
    *ok = good;
  }
  return value;
}

} // namespace variablemanager
} // namespace canvo
