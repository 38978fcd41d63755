#ifndef TYK_CORE_VARIANT_VARIANT_H
#define TYK_CORE_VARIANT_VARIANT_H

#include <atomic>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

// No longer used here, but many files get standard and boost headers through it.
#include <boost/any.hpp>
#include <boost/intrusive_ptr.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include "tyk/core/RaceChecker.h"
#include "tyk/core/Roi.h"
#include "tyk/core/StringList.h"
#include "tyk/core/Vector.h"
#include "tyk/core/variant/Id.h"

namespace tyk {
namespace core {
namespace image {
class Image;
}
namespace variant {

/// The value carried by every port, variable and plug-in call: a shared,
/// immutable, type-erased payload plus a change stamp. Copies share the
/// payload and keep the stamp; == compares stamps only (value comparison goes
/// through Math). The kind of a variant is the exact type of its payload.
class Variant {
public:
  /// An empty variant with a fresh stamp.
  Variant();
  Variant(const Variant& other);
  Variant& operator=(const Variant& other);
  ~Variant() {}

  /// Holds a copy of value. The payload is made before the stamp is drawn, so
  /// a construction that fails draws no stamp.
  template <class T> explicit Variant(const T& value) : _payload(makePayload(value)), _id() {}

  static Variant fromInt(int v) { return Variant(v); }
  static Variant fromUInt(unsigned int v) { return Variant(v); }
  static Variant fromBool(bool v) { return Variant(v); }
  static Variant fromFloat(float v) { return Variant(v); }
  static Variant fromDouble(double v) { return Variant(v); }
  static Variant fromStdString(const std::string& v) { return Variant(v); }

  /// Reads the payload as exactly T. Any other kind, or an empty variant,
  /// gives the value-initialised T with the flag false. Never throws.
  template <class T> T get(bool* ok = 0) const {
    const typename std::remove_cv<T>::type* p = getIf<T>();
    if (ok) {
      *ok = p != 0;
    }
    return p ? *p : T();
  }

  /// The payload itself when it is exactly T, else null: a read in place that
  /// copies nothing and touches no reference count. The pointer stays valid
  /// while this variant, or a copy of it, holds the payload.
  template <class T> const typename std::remove_cv<T>::type* getIf() const {
    typedef typename std::remove_cv<T>::type Value;
    return _payload && _payload->type() == typeid(Value)
               ? &static_cast<const Holder<Value>*>(_payload.get())->value
               : 0;
  }

  Id id() const { return _id; }
  bool operator==(const Variant& other) const { return _id == other._id; }
  bool operator!=(const Variant& other) const { return _id != other._id; }

  bool isEmpty() const;

  // Converting readers: the flag (may be null) is set true first and false
  // when the payload cannot be read as the result type.
  bool toBool(bool* ok = 0) const;
  int toInt(bool* ok = 0) const;
  std::int32_t toInt32(bool* ok = 0) const;
  unsigned int toUInt(bool* ok = 0) const;
  std::uint8_t toUInt8(bool* ok = 0) const;
  std::uint16_t toUInt16(bool* ok = 0) const;
  std::uint32_t toUInt32(bool* ok = 0) const;
  float toFloat(bool* ok = 0) const;
  double toDouble(bool* ok = 0) const;
  std::string toString(bool* ok = 0) const;
  StringList toStringList(bool* ok = 0) const;
  image::Image toImage(bool* ok = 0) const;
  Roi toRoi(bool* ok = 0) const;
  Vector<float> toFloatVector(bool* ok = 0) const;
  Vector<int> toIntVector(bool* ok = 0) const;

  /// The payload's exact type; typeid(void) for an empty variant.
  const std::type_info& type() const;

private:
  /// The value of a variant, of any kind, with the count of the variants that
  /// share it. The count lives in the payload, so a value is one allocation
  /// and its last release one atomic decrement and one virtual destructor.
  struct Payload {
    // A new payload belongs to the variant that makes it: no atomic step to count that owner.
    Payload() : references(1) {}
    Payload(const Payload&) = delete;
    Payload& operator=(const Payload&) = delete;
    virtual ~Payload() {}
    virtual const std::type_info& type() const = 0;

    friend void intrusive_ptr_add_ref(const Payload* p) {
      p->references.fetch_add(1, std::memory_order_relaxed);
    }
    friend void intrusive_ptr_release(const Payload* p) {
      // The last owner sees every other owner's reads and writes before it destroys the value.
      TYK_RACE_CHECKER(ANNOTATE_HAPPENS_BEFORE(p));
      if (p->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        TYK_RACE_CHECKER(ANNOTATE_HAPPENS_AFTER(p));
        // A later payload at the same address starts without this one's order.
        TYK_RACE_CHECKER(ANNOTATE_HAPPENS_BEFORE_FORGET_ALL(p));
        delete p;
      }
    }

    mutable std::atomic<long> references;
  };
  template <class T> struct Holder final : Payload {
    explicit Holder(const T& v) : value(v) {}
    const std::type_info& type() const override { return typeid(T); }
    const T value;
  };

  template <class T> static boost::intrusive_ptr<const Payload> makePayload(const T& value) {
    // A value that cannot be copied leaves nothing behind: the new-expression frees the block.
    return boost::intrusive_ptr<const Payload>(new Holder<typename std::decay<T>::type>(value), false);
  }

  boost::intrusive_ptr<const Payload> _payload;
  Id _id;
};

} // namespace variant
} // namespace core
} // namespace tyk

#endif
