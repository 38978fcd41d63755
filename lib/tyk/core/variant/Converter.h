#ifndef TYK_CORE_VARIANT_CONVERTER_H
#define TYK_CORE_VARIANT_CONVERTER_H

#include <functional>
#include <map>
#include <string>
#include <typeinfo>

#include <boost/function.hpp>

#include "tyk/core/variant/Variant.h"

namespace tyk {
namespace core {
namespace variant {

/// Process-wide registry of kinds by friendly name and of conversions between
/// kinds. Kinds are indexed by the name of their type, so a kind registered
/// in one shared library is found from every other. Registration happens at
/// start-up on the main thread; afterwards the registry is only read.
class Converter {
public:
  typedef boost::function<Variant(const Variant&)> ConvertFunction;

  /// The one object of the process (defined in the core library, so every
  /// library and plug-in reaches the same one).
  static Converter& singleton();
  ~Converter();

  void registerFriendlyName(const std::string& name, const std::type_info& type);
  void registerConvertFunction(const std::type_info& target, const std::type_info& source,
                               const ConvertFunction& function);

  /// A value already of the target kind comes back equal with the flag true;
  /// a value with a registered or built-in conversion comes back converted;
  /// otherwise the result is an empty variant with the flag false.
  Variant convert(const Variant& value, const std::type_info& target, bool* ok = 0) const;
  /// The same with the target given by its friendly name.
  Variant convert(const Variant& value, const std::string& friendlyName, bool* ok = 0) const;

  template <class T>
  T convert(const Variant& value, bool* ok = 0) const {
    return convert(value, typeid(T), ok).template get<T>();
  }

  /// True when the friendly name is bound to a kind.
  bool isKnown(const std::string& friendlyName) const;
  /// The first friendly name bound to the type, or an empty text.
  std::string friendlyName(const std::type_info& type) const;

private:
  Converter();
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  Variant convertToName(const Variant& value, const std::string_view& targetName, bool* ok) const;

  typedef std::map<std::string, ConvertFunction, std::less<>> BySource;
  // target type name -> source type name -> function
  std::map<std::string, BySource, std::less<>> _index;
  std::map<std::string, std::string, std::less<>> _friendlyToType;
  std::map<std::string, std::string, std::less<>> _typeToFriendly;
};

} // namespace variant
} // namespace core
} // namespace tyk

#endif
