// Kinds that device variables carry and that no text can describe: images, byte arrays, laser
// scans, the servo-arm readings and Qt containers. Each has a friendly name for the type catalogue,
// and the empty text converts to its empty value, so variables without a default start empty.
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include <QString>
#include <QVector>

#include "tyk/core/LaserScanMessage.h"
#include "tyk/core/Roi.h"
#include "tyk/core/image/Image.h"
#include "tyk/core/memory/ByteArray.h"
#include "tyk/core/variant/Converter.h"
#include "tyk/rovalo/api2/GrapplerReadings.h"
#include "tyk/rovalo/api2/MotorDebugData.h"

namespace tyk {
namespace core {
namespace variant {

namespace {

template <class T> void registerEmptyKind(Converter& converter, const std::string& name) {
  converter.registerFriendlyName(name, typeid(T));
  converter.registerConvertFunction(typeid(T), typeid(std::string), [](const Variant& text) {
    return text.get<std::string>().empty() ? Variant(T()) : Variant();
  });
}

/// The elements of "(a b c)" (blanks, tabs or commas between them; the empty text and "()" hold
/// none), each a decimal number of 0 to the unsigned int maximum; `ok` false for anything else.
std::vector<unsigned long> unsignedElements(const std::string& text, bool* ok) {
  std::vector<unsigned long> values;
  *ok = false;
  std::size_t at = text.find_first_not_of(" \t");
  if (at == std::string::npos) {
    *ok = true;
    return values;
  }
  const std::size_t end = text.find_last_not_of(" \t");
  if (text[at] != '(' || text[end] != ')') {
    return values;
  }
  ++at;
  while (at < end) {
    if (text[at] == ' ' || text[at] == '\t' || text[at] == ',') {
      ++at;
      continue;
    }
    if (text[at] < '0' || text[at] > '9') {
      return {};
    }
    unsigned long value = 0;
    while (at < end && text[at] >= '0' && text[at] <= '9') {
      value = value * 10 + static_cast<unsigned long>(text[at] - '0');
      if (value > std::numeric_limits<unsigned int>::max()) {
        return {};
      }
      ++at;
    }
    values.push_back(value);
  }
  *ok = true;
  return values;
}

/// "(a b c)", the text an int vector reads from; elements as unsigned numbers.
template <class T> std::string vectorText(const Vector<T>& values) {
  std::string text = "(";
  for (int i = 0; i < values.size(); ++i) {
    if (i > 0) {
      text += " ";
    }
    text += std::to_string(static_cast<unsigned long>(values[i]));
  }
  return text + ")";
}

} // namespace

void registerDeviceKinds(Converter& converter) {
  registerEmptyKind<image::Image>(converter, "image");
  registerEmptyKind<Roi>(converter, "roi");
  registerEmptyKind<memory::ByteArray>(converter, "bytearray");
  registerEmptyKind<LaserScanMessage>(converter, "laserscan");
  registerEmptyKind<rovalo::api2::QtGrapplerReadings>(converter, "grapplerreadings");
  registerEmptyKind<rovalo::api2::MotorDebugData>(converter, "motordebugdata");
  registerEmptyKind<QString>(converter, "qstring");
  registerEmptyKind<QVector<bool>>(converter, "qboolvector");
  registerEmptyKind<QVector<float>>(converter, "qfloatvector");
  registerEmptyKind<QVector<unsigned int>>(converter, "quintvector");
  // Unsigned vectors read the text of an int vector, "(640, 480)", with elements up to the full
  // unsigned range (colours 0xAARRGGBB); a negative element refuses it.
  converter.registerFriendlyName("uintvector", typeid(Vector<unsigned int>));
  converter.registerConvertFunction(
      typeid(Vector<unsigned int>), typeid(std::string), [](const Variant& text) {
        bool ok = false;
        const std::vector<unsigned long> values = unsignedElements(text.get<std::string>(), &ok);
        if (!ok) {
          return Variant();
        }
        Vector<unsigned int> out(static_cast<unsigned int>(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i) {
          out[static_cast<int>(i)] = static_cast<unsigned int>(values[i]);
        }
        return Variant(out);
      });
  converter.registerConvertFunction(
      typeid(std::string), typeid(Vector<unsigned int>),
      [](const Variant& value) { return Variant(vectorText(value.get<Vector<unsigned int>>())); });
  // Truth vectors (per-channel switches) read and write as 0/1 int vectors.
  converter.registerFriendlyName("boolvector", typeid(Vector<bool>));
  converter.registerConvertFunction(typeid(Vector<bool>), typeid(std::string), [](const Variant& text) {
    bool ok = false;
    const std::vector<unsigned long> values = unsignedElements(text.get<std::string>(), &ok);
    if (!ok) {
      return Variant();
    }
    Vector<bool> out(static_cast<unsigned int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
      out[static_cast<int>(i)] = values[i] != 0;
    }
    return Variant(out);
  });
  converter.registerConvertFunction(typeid(std::string), typeid(Vector<bool>), [](const Variant& value) {
    return Variant(vectorText(value.get<Vector<bool>>()));
  });
}

} // namespace variant
} // namespace core
} // namespace tyk
