#ifndef TYK_CORE_VARIANT_MATH_H
#define TYK_CORE_VARIANT_MATH_H

#include <functional>
#include <map>
#include <string>
#include <typeinfo>

#include <boost/function.hpp>

#include "tyk/core/variant/Variant.h"

namespace tyk {
namespace core {
namespace variant {
namespace detail {
enum class Kind;
}

/// Process-wide registry of arithmetic operators and value comparisons.
/// Numbers of mixed kinds and texts are handled by the core library itself;
/// other kinds bring their operators by registration. Read concurrently
/// without locks once start-up has registered everything.
class Math {
public:
  enum CompareType { Less = 0, LessEqual = 1, Equal = 2 };
  enum UnaryOperatorType { Negation = 0 };
  enum BinaryOperatorType {
    Subtraction = 0,
    Multiplication = 1,
    Addition = 2,
    Division = 3,
    Modulo = 4,
    Minimum = 5,
    Maximum = 6
  };

  typedef boost::function<bool(const Variant&, const Variant&)> CompareFunction;
  typedef boost::function<Variant(const Variant&)> UnaryFunction;
  typedef boost::function<Variant(const Variant&, const Variant&)> BinaryFunction;

  static Math& singleton();
  ~Math();

  /// Called by the framework's start-up before any library registers.
  void init();
  /// Called by the framework's shut-down; drops every registration.
  void done();

  template <class T> void registerBinaryOperator(BinaryOperatorType type, const BinaryFunction& function) {
    registerBinaryOperator_i(type, typeid(T), function);
  }
  template <class T> void registerCompare(CompareType type, const CompareFunction& function) {
    registerCompare_i(type, typeid(T), function);
  }
  void registerBinaryOperator_i(BinaryOperatorType type, const std::type_info& kind,
                                const BinaryFunction& function);
  void registerCompare_i(CompareType type, const std::type_info& kind, const CompareFunction& function);

  // Arithmetic. Numbers of different kinds mix; integer division or modulo by
  // zero gives an empty variant, float division follows IEEE. An operation
  // that does not exist for the operands gives an empty variant.
  Variant addition(const Variant& a, const Variant& b) const;
  Variant subtraction(const Variant& a, const Variant& b) const;
  Variant multiplication(const Variant& a, const Variant& b) const;
  Variant division(const Variant& a, const Variant& b) const;
  Variant modulo(const Variant& a, const Variant& b) const;

  // Comparisons by value. Values of kinds that cannot be compared are
  // reported not equal, so that such values always propagate; the other
  // comparisons then give false with the flag false. An empty value is not
  // equal to any value, another empty one included, whatever comparisons are
  // registered: a first value after an empty one always counts as a change.
  bool isEqual(const Variant& a, const Variant& b, bool* ok = 0) const;
  bool isNotEqual(const Variant& a, const Variant& b, bool* ok = 0) const {
    // Two flags or integers of one kind kept in the variants themselves (what a diagram's outputs
    // mostly carry, compared in every firing) are answered here, without a call.
    if (!_numberEqualityRegistered) {
      const int differs = a.smallIntegerDiffers(b);
      if (differs >= 0) {
        if (ok) {
          *ok = true;
        }
        return differs != 0;
      }
    }
    return notEqual(a, b, ok);
  }
  bool isLess(const Variant& a, const Variant& b, bool* ok = 0) const;
  bool isLessEqual(const Variant& a, const Variant& b, bool* ok = 0) const;
  bool isGreater(const Variant& a, const Variant& b, bool* ok = 0) const;
  bool isGreaterEqual(const Variant& a, const Variant& b, bool* ok = 0) const;

private:
  Math();
  Math(const Math&) = delete;
  Math& operator=(const Math&) = delete;

  Variant binary(BinaryOperatorType type, const Variant& a, const Variant& b) const;
  /// -1, 0 or 1 when a and b are comparable (compare >= 0), else ok false.
  int order(const Variant& a, detail::Kind ka, const Variant& b, detail::Kind kb, bool& ok) const;
  bool compare(CompareType type, const Variant& a, const Variant& b, bool& ok) const;
  /// The comparison's answer; false, with the flag false, when a and b cannot be compared.
  bool answer(CompareType type, const Variant& a, const Variant& b, bool* ok) const;
  /// isNotEqual() for every pair that it does not answer inline.
  bool notEqual(const Variant& a, const Variant& b, bool* ok) const;
  /// Whether the non-empty values a and b differ, when both are of the same number kind and no
  /// equality of a number kind is registered: the answer of the registry's own comparison, without
  /// looking anything up. False in `handled` otherwise.
  bool sameKindNumbersDiffer(const Variant& a, const Variant& b, bool& handled) const;

  typedef std::map<std::string, CompareFunction, std::less<>> CompareTable;
  typedef std::map<std::string, UnaryFunction, std::less<>> UnaryTable;
  typedef std::map<std::string, BinaryFunction, std::less<>> BinaryTable;

  CompareTable _compareTables[3];
  std::map<CompareType, CompareTable*> _compareIndex;
  UnaryTable _unaryTable;
  std::map<UnaryOperatorType, UnaryTable*> _unaryIndex;
  BinaryTable _binaryTables[7];
  std::map<BinaryOperatorType, BinaryTable*> _binaryIndex;
  /// An equality of a number kind is registered: numbers are then always compared through the
  /// table.
  bool _numberEqualityRegistered = false;
};

} // namespace variant
} // namespace core
} // namespace tyk

#endif
