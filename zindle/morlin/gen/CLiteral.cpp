/*
 * Turns a stored variable value into the text of a C literal for its data type. formatCLiteral()
 * looks the concrete type up in the type registry, puts the type's default in place of an empty
 * value, and then branches on the type: texts, booleans, floating types and, last, integers. The
 * numeric branches parse the value, check it against the type's width and print the literal anew
 * from the parsed number. A value that does not fit goes to invalid(), which throws.
 */
#include "morlin/gen/CLiteral.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <typeinfo>

#include "morlin/model/PrimitiveType.h"
#include "morlin/model/Type.h"
#include "morlin/model/TypeRegistry.h"
#include "tessil/Exception.h"

namespace morlin {
namespace gen {

namespace {

// Does not return, so the code after a call can rely on the check having passed. The text is
// escaped so that control bytes show up as octal codes in the message.
[[noreturn]] void invalid(const std::string& variableName, const std::string& text,
                          const std::string& typeName) {
  throw util::Exception("Code generation: the value " + escapeCStringLiteral(text) + " of \"" + variableName +
                        "\" is no valid " + typeName + " literal.");
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) {
    return std::string();
  }
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool isFloatingType(const std::string& xmlId) {
  return xmlId == "float" || xmlId == "float32" || xmlId == "double";
}

bool isTextType(const std::string& xmlId) { return xmlId == "string" || xmlId == "qstring"; }

std::string formatFloating(double value, unsigned int width) {
  char buffer[64];
  if (width <= 32) {
    // Narrowing first prints the value that the float will hold. Nine significant digits identify
    // a float, as seventeen do a double: 0.1 becomes 0.100000001f.
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(static_cast<float>(value)));
  } else {
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
  }
  std::string text(buffer);
  // Keep the literal floating, so that it means the same in any expression it is put into, and a
  // single-precision one exactly the stored value.
  if (text.find_first_of(".e") == std::string::npos) {
    text += ".0";
  }
  return width <= 32 ? text + "f" : text;
}

} // namespace

std::string escapeCStringLiteral(const std::string& text) {
  std::string out = "\"";
  for (const unsigned char c : text) {
    // The question mark is escaped so that two in a row cannot start a trigraph.
    if (c == '"' || c == '\\' || c == '?') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char octal[8];
      // An octal escape takes at most three digits, so writing all three keeps a following digit
      // apart: a line feed before "1" gives \0121.
      std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned int>(c));
      out += octal;
    }
  }
  out += '"';
  return out;
}

std::string formatCLiteral(const boost::shared_ptr<model::Type>& type,
                           const tyk::core::variant::Variant& value, const std::string& variableName) {
  if (!type) {
    throw util::Exception("Code generation: \"" + variableName + "\" has no data type.");
  }
  const std::string xmlId = type->getXmlId(false).toStdString();
  const model::TypePtr concrete = model::TypeRegistry::singleton().getType(type->getId(false));
  const auto* primitive = dynamic_cast<const model::PrimitiveType*>(concrete.get());
  // A variable that was never written holds its type's default value.
  const tyk::core::variant::Variant stored = value.isEmpty() && concrete ? concrete->createInstance() : value;
  const std::string text = trimmed(stored.toString());

  if (isTextType(xmlId)) {
    // Blanks at the ends belong to a text, so the untrimmed string is used.
    return escapeCStringLiteral(stored.toString());
  }
  if (xmlId == "bool") {
    if (text == "true" || text == "1") {
      return "1";
    }
    if (text == "false" || text == "0") {
      return "0";
    }
    invalid(variableName, text, xmlId);
  }
  if (!primitive || primitive->getWidth() == 0 || primitive->getWidth() > 64) {
    invalid(variableName, text, xmlId);
  }
  const unsigned int width = primitive->getWidth();
  if (isFloatingType(xmlId)) {
    // A stored number keeps all its digits; anything else is read from its text.
    bool ok = stored.type() == typeid(float) || stored.type() == typeid(double);
    double number = ok ? stored.toDouble(&ok) : 0.0;
    if (!ok) {
      char* end = nullptr;
      errno = 0;
      number = std::strtod(text.c_str(), &end);
      ok = !text.empty() && end && *end == '\0' && errno != ERANGE;
    }
    // strtod() accepts "nan" and "inf", so finiteness is tested here; 1e300 is finite as a double
    // but not in a 32-bit type.
    if (!ok || !std::isfinite(number) || (width <= 32 && !std::isfinite(static_cast<float>(number)))) {
      invalid(variableName, text, xmlId);
    }
    return formatFloating(number, width);
  }
  // Integers: decimal text only, checked against the type's range.
  if (text.empty() || text.find_first_not_of("+-0123456789") != std::string::npos ||
      text.find_first_of("+-", 1) != std::string::npos) {
    invalid(variableName, text, xmlId);
  }
  char* end = nullptr;
  errno = 0;
  if (primitive->getIsSigned()) {
    const long long number = std::strtoll(text.c_str(), &end, 10);
    // Width 16 gives 32767 and, below, -32768. Width 64 takes the library's limit because the
    // shift would overflow.
    const long long max = width == 64 ? std::numeric_limits<long long>::max() : (1LL << (width - 1)) - 1;
    const long long min = -max - 1;
    // A lone "+" converts nothing and leaves end on the sign, so it is refused here.
    if (errno == ERANGE || *end != '\0' || number > max || number < min) {
      invalid(variableName, text, xmlId);
    }
    // For width 32 the lowest value is written as (-2147483647L - 1).
    if (number == min && width >= 32) {
      // The positive half of the most negative value does not fit the type as a literal.
      return "(" + std::to_string(number + 1) + (width == 64 ? "LL" : "L") + " - 1)";
    }
    return std::to_string(number);
  }
  // strtoull() accepts a minus sign and wraps, so "-1" would turn into the largest 64-bit number.
  if (text[0] == '-') {
    invalid(variableName, text, xmlId);
  }
  const unsigned long long number = std::strtoull(text.c_str(), &end, 10);
  // Width 8 gives 255; shifting by the full 64 bits would be undefined.
  const unsigned long long max =
      width == 64 ? std::numeric_limits<unsigned long long>::max() : (1ULL << width) - 1;
  if (errno == ERANGE || *end != '\0' || number > max) {
    invalid(variableName, text, xmlId);
  }
  return std::to_string(number) + (width > 32 ? "ULL" : "u");
}

} // namespace gen
} // namespace morlin
