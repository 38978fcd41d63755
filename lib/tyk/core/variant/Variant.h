#ifndef TYK_CORE_VARIANT_VARIANT_H
#define TYK_CORE_VARIANT_VARIANT_H

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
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

/// The value carried by every port, variable and plug-in call: an immutable,
/// type-erased payload plus a change stamp. Copies keep the payload and the
/// stamp; == compares stamps only (value comparison goes through Math). The
/// kind of a variant is the exact type of its payload.
///
/// A number or a flag of the built-in kinds of at most four bytes (bool, the
/// char kinds, short, int and float, signed or not) lives in the variant
/// itself, so that making, copying and dropping it allocate nothing and count
/// nothing; any other payload is shared by the copies, one allocation with its
/// reference count. A variant is as large as two pointers either way.
class Variant {
public:
  /// An empty variant with a fresh stamp.
  Variant() : _storage(), _id() {}
  Variant(const Variant& other) : _storage(other._storage), _id(other._id) {
    if (const Payload* payload = shared()) {
      intrusive_ptr_add_ref(payload);
    }
  }
  Variant& operator=(const Variant& other) {
    // The other's payload is counted first: it may be the one this variant gives up.
    if (const Payload* payload = other.shared()) {
      intrusive_ptr_add_ref(payload);
    }
    drop();
    _storage = other._storage;
    _id = other._id;
    return *this;
  }
  ~Variant() { drop(); }

  /// Holds a copy of value. The payload is made before the stamp is drawn, so
  /// a construction that fails draws no stamp.
  template <class T> explicit Variant(const T& value) : _storage(makeStorage(value)), _id() {}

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
  /// while this variant holds the payload; for a value that is not small (see
  /// the class), also while a copy of it does.
  template <class T> const typename std::remove_cv<T>::type* getIf() const {
    typedef typename std::remove_cv<T>::type Value;
    if constexpr (inlineKind<Value>() != 0) {
      return _storage.small.tag == tagOf(inlineKind<Value>())
                 ? reinterpret_cast<const Value*>(_storage.small.bytes)
                 : 0;
    } else {
      const Payload* payload = shared();
      return payload && payload->type() == typeid(Value) ? &static_cast<const Holder<Value>*>(payload)->value
                                                         : 0;
    }
  }

  Id id() const { return _id; }
  bool operator==(const Variant& other) const { return _id == other._id; }
  bool operator!=(const Variant& other) const { return _id != other._id; }

  bool isEmpty() const { return !_storage.payload; }

  // For a variant that other threads copy while its owner replaces it, under a sequence lock: the
  // owner assigns it with assignForReaders (under the owner's own lock), the readers copy its two
  // words with loadWords, and only words that isCopyableWord() are made into a variant again
  // (fromWords). A shared payload's words are not: the copy would count a payload that the owner
  // may have let go meanwhile; such a reader takes the owner's lock and copies as usual.

  /// Assigns like operator=, then stores the two words one by one as atomic operations of release
  /// order, the stamp last: a reader that sees either sees what its writer did before it.
  void assignForReaders(const Variant& other) {
    if (const Payload* payload = other.shared()) {
      intrusive_ptr_add_ref(payload);
    }
    drop();
    __atomic_store_n(&_storage.payload, other._storage.payload, __ATOMIC_RELEASE);
    __atomic_store_n(&_id._value, other._id.value(), __ATOMIC_RELEASE);
  }
  /// The two words as atomic loads of acquire order, for a reader that may meet assignForReaders:
  /// what the reader does after them comes after them.
  void loadWords(std::uint64_t& word, std::uint64_t& stamp) const {
    word = reinterpret_cast<std::uintptr_t>(__atomic_load_n(&_storage.payload, __ATOMIC_ACQUIRE));
    stamp = __atomic_load_n(&_id._value, __ATOMIC_ACQUIRE);
  }
  /// The stamp with acquire order, for a reader that may meet assignForReaders.
  std::uint64_t loadStamp() const {
    return __atomic_load_n(&_id._value, __ATOMIC_ACQUIRE);
  }
  /// Whether the storage word is that of an empty variant or of a value kept in the variant itself.
  static bool isCopyableWord(std::uint64_t word) { return word == 0 || (word & 1u) != 0; }
  /// The variant whose words loadWords gave; only for a word that isCopyableWord().
  static Variant fromWords(std::uint64_t word, std::uint64_t stamp) { return Variant(word, stamp); }

  /// For two values of one kind kept in the variant itself other than float (a flag, a character
  /// or an integer): 1 when they differ, 0 when they are equal, compared exactly. -1 for any other
  /// pair, which is left to Math (floats compare as numbers: -0 equals 0, a NaN nothing).
  int smallIntegerDiffers(const Variant& other) const {
    const std::uint32_t tag = _storage.small.tag;
    if ((tag & 1u) == 0 || tag != other._storage.small.tag || tag == tagOf(inlineKind<float>())) {
      return -1;
    }
    // The bytes past a narrower value are zero in every variant (the storage starts as a null
    // pointer and a copy copies all of it), so the four bytes decide.
    return std::memcmp(_storage.small.bytes, other._storage.small.bytes, sizeof _storage.small.bytes) != 0;
  }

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
  /// fromWords: an empty or small value's storage and its stamp, taken as they are.
  Variant(std::uint64_t word, std::uint64_t stamp) : _id(stamp, Id::NoDraw()) {
    std::memcpy(static_cast<void*>(&_storage), &word, sizeof word);
  }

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

  /// The kinds kept in the variant itself, numbered from 1; 0 for every other kind. The numbers
  /// are fixed here, so that every library and plug-in agrees on them.
  template <class T> static constexpr unsigned inlineKind() {
    return std::is_same<T, bool>::value             ? 1
           : std::is_same<T, char>::value           ? 2
           : std::is_same<T, signed char>::value    ? 3
           : std::is_same<T, unsigned char>::value  ? 4
           : std::is_same<T, short>::value          ? 5
           : std::is_same<T, unsigned short>::value ? 6
           : std::is_same<T, int>::value            ? 7
           : std::is_same<T, unsigned int>::value   ? 8
           : std::is_same<T, float>::value          ? 9
                                                    : 0;
  }
  static constexpr std::uint32_t tagOf(unsigned kind) { return (kind << 1) | 1u; }
  /// The type of an inline kind's number.
  static const std::type_info& inlineType(unsigned kind);

  /// The payload: null when empty, the shared holder of a value, or a small value itself. A
  /// holder's address is even, a small value's tag odd; the tag lies where the address's low half
  /// lies (the processors served are little-endian).
  union Storage {
    const Payload* payload;
    struct {
      std::uint32_t tag;
      alignas(4) unsigned char bytes[4];
    } small;
    Storage() : payload(nullptr) {}
  };
  static_assert(sizeof(Storage) == sizeof(void*), "a variant is as large as two pointers");
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
                "the small value's tag overlays the address's low half");

  template <class T> static Storage makeStorage(const T& value) {
    typedef typename std::decay<T>::type Value;
    Storage storage;
    if constexpr (inlineKind<Value>() != 0) {
      storage.small.tag = tagOf(inlineKind<Value>());
      new (storage.small.bytes) Value(value);
    } else {
      // A value that cannot be copied leaves nothing behind: the new-expression frees the block.
      storage.payload = new Holder<Value>(value);
    }
    return storage;
  }
  /// The shared payload, if the variant holds one.
  const Payload* shared() const { return (_storage.small.tag & 1u) == 0 ? _storage.payload : nullptr; }
  /// Gives the shared payload up, if there is one; the variant is then to be refilled or gone.
  void drop() {
    if (const Payload* payload = shared()) {
      intrusive_ptr_release(payload);
    }
  }

  Storage _storage;
  Id _id;
};

} // namespace variant
} // namespace core
} // namespace tyk

#endif
