/*
 * Keeps the tables that bind friendly names to type names and hold conversion functions, and
 * converts variants with them. Both convert overloads here end in convertToName, which tries the
 * unchanged value, then a registered function, then the built-in conversions. The tables have no
 * lock, so registration must not overlap with reads on other threads.
 */
#include "tyk/core/variant/Converter.h"

#include "tyk/core/variant/CoreKinds.h"

namespace tyk {
namespace core {
namespace variant {

using detail::Kind;

void registerDeviceKinds(Converter& converter);
void registerCurveKind(Converter& converter);

Converter& Converter::singleton() {
  // Built on the first call; the language makes that initialisation happen once even when threads
  // race to it.
  static Converter instance;
  return instance;
}

Converter::Converter() {
  // Order matters where a type has several names: the first one registered is the one friendlyName
  // reports, so "int" must come before "int32".
  registerFriendlyName("bool", typeid(bool));
  registerFriendlyName("int", typeid(int));
  registerFriendlyName("uint", typeid(unsigned int));
  registerFriendlyName("float", typeid(float));
  registerFriendlyName("double", typeid(double));
  registerFriendlyName("string", typeid(std::string));
  registerFriendlyName("floatvector", typeid(Vector<float>));
  registerFriendlyName("intvector", typeid(Vector<int>));
  // Width-named type ids of the type catalogue.
  registerFriendlyName("int8", typeid(signed char));
  registerFriendlyName("uint8", typeid(unsigned char));
  registerFriendlyName("int16", typeid(short));
  registerFriendlyName("uint16", typeid(unsigned short));
  registerFriendlyName("int32", typeid(int));
  registerFriendlyName("uint32", typeid(unsigned int));
  registerFriendlyName("int64", typeid(long long));
  registerFriendlyName("uint64", typeid(unsigned long long));
  registerFriendlyName("float32", typeid(float));
  registerFriendlyName("float64", typeid(double));
  registerFriendlyName("stringlist", typeid(StringList));
  // Passes the object itself, because singleton() is still initialising its static at this point
  // and calling it again from here would re-enter that initialisation.
  registerDeviceKinds(*this);
  registerCurveKind(*this);
}

Converter::~Converter() {}

void Converter::registerFriendlyName(const std::string& name, const std::type_info& type) {
  const std::string typeName(detail::typeName(type));
  // A repeated name is bound to the newest type, while emplace below leaves a type's first name in
  // place.
  _friendlyToType[name] = typeName;
  _typeToFriendly.emplace(typeName, name);
}

void Converter::registerConvertFunction(const std::type_info& target, const std::type_info& source,
                                        const ConvertFunction& function) {
  // Registering the same pair again replaces the earlier function.
  _index[std::string(detail::typeName(target))][std::string(detail::typeName(source))] = function;
}

Variant Converter::convert(const Variant& value, const std::type_info& target, bool* ok) const {
  if (ok) {
    *ok = true;
  }
  // An empty variant has type void, so without the first test a void target would count as a
  // success.
  if (!value.isEmpty() && value.type() == target) {
    return value;
  }
  return convertToName(value, detail::typeName(target), ok);
}

Variant Converter::convert(const Variant& value, const std::string& friendlyName, bool* ok) const {
  if (ok) {
    *ok = true;
  }
  auto it = _friendlyToType.find(friendlyName);
  if (it == _friendlyToType.end()) {
    if (ok) {
      *ok = false;
    }
    return Variant();
  }
  return convertToName(value, it->second, ok);
}

Variant Converter::convertToName(const Variant& value, const std::string_view& targetName, bool* ok) const {
  if (ok) {
    *ok = true;
  }
  if (value.isEmpty()) {
    if (ok) {
      *ok = false;
    }
    return Variant();
  }
  const std::string_view sourceName = detail::typeName(value.type());
  if (sourceName == targetName) {
    return value;
  }
  // The maps compare with std::less<>, so a string_view is looked up without building a string.
  auto byTarget = _index.find(targetName);
  if (byTarget != _index.end()) {
    auto fn = byTarget->second.find(sourceName);
    // An empty function object counts as not registered, since calling it would throw; the
    // built-in conversions are tried instead.
    if (fn != byTarget->second.end() && fn->second) {
      Variant result = fn->second(value);
      // An empty result is how a registered function reports failure, and the built-in conversions
      // are not tried after it.
      if (result.isEmpty() && ok) {
        *ok = false;
      }
      return result;
    }
  }
  Variant result;
  if (detail::convertBuiltin(value, detail::kindOf(value.type()), detail::kindOfName(targetName), result)) {
    return result;
  }
  if (ok) {
    *ok = false;
  }
  return Variant();
}

bool Converter::isKnown(const std::string& friendlyName) const {
  return _friendlyToType.find(friendlyName) != _friendlyToType.end();
}

std::string Converter::friendlyName(const std::type_info& type) const {
  auto it = _typeToFriendly.find(detail::typeName(type));
  return it == _typeToFriendly.end() ? std::string() : it->second;
}

} // namespace variant
} // namespace core
} // namespace tyk
