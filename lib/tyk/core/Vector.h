/*
 * Implements an array whose copies share one storage record until one of them is written. Const
 * operations read the record in place, while the writable ones detach before touching elements, so
 * overload choice decides whether storage may be copied. On a non-const vector even a plain v[i]
 * or a range-for loop picks the writable overload. References, pointers and iterators belong to
 * the record they were taken from and do not follow the vector to a new one.
 */
#ifndef TYK_CORE_VECTOR_H
#define TYK_CORE_VECTOR_H

#include <iterator>
#include <type_traits>
#include <vector>

#include "tyk/core/SharedBase.h"

namespace tyk {
namespace core {

/// Storage record of a Vector: the contiguous element sequence.
template <class T>
class VectorImpl {
public:
  VectorImpl() {}
  // The n elements are value-initialized, so numbers start at 0.
  explicit VectorImpl(unsigned int n) : v(n) {}
  template <class It>
  VectorImpl(It first, It last) : v(first, last) {}
  VectorImpl(const VectorImpl& other) : v(other.v) {}

  std::vector<T> v;
};

/// Implicitly shared contiguous array. Copies share storage; every writable
/// access detaches first, so a vector read out of a variant never changes the
/// variant's payload. Read-only code should use the const operations, which
/// never copy.
template <class T>
class Vector : private SharedBase<VectorImpl<T>> {
  typedef SharedBase<VectorImpl<T>> Base;
  using Base::d;

public:
  typedef typename std::vector<T>::const_iterator const_iterator;
  typedef typename std::vector<T>::iterator iterator;
  typedef typename std::vector<T>::const_reference const_reference;
  typedef typename std::vector<T>::reference reference;
  typedef T value_type;

  Vector() : Base(new VectorImpl<T>()) {}
  explicit Vector(unsigned int n) : Base(new VectorImpl<T>(n)) {}
  // Without this constraint Vector<int>(3, 7) would match the iterator template, since both
  // arguments deduce to the same integral type.
  template <class It, class = typename std::enable_if<!std::is_integral<It>::value>::type>
  Vector(It first, It last) : Base(new VectorImpl<T>(first, last)) {}
  Vector(const Vector& other) : Base(other) {}
  Vector& operator=(const Vector& other) {
    Base::operator=(other);
    return *this;
  }
  virtual ~Vector() {}

  int count() const { return static_cast<int>(d->v.size()); }
  int size() const { return count(); }
  bool isEmpty() const { return d->v.empty(); }

  // No range check: i must lie in [0, size()). An index that may fall outside goes through
  // value().
  const_reference at(int i) const { return d->v[i]; }
  const_reference operator[](int i) const { return d->v[i]; }
  T value(int i) const { return (i < 0 || i >= size()) ? T() : d->v[i]; }
  T value(int i, const T& fallback) const { return (i < 0 || i >= size()) ? fallback : d->v[i]; }
  bool contains(const T& t) const {
    for (const_iterator it = d->v.begin(); it != d->v.end(); ++it) {
      if (*it == t) {
        return true;
      }
    }
    return false;
  }
  const T* constData() const { return d->v.data(); }
  const_iterator begin() const { return d->v.begin(); }
  const_iterator end() const { return d->v.end(); }
  const_iterator constBegin() const { return d->v.begin(); }
  const_iterator constEnd() const { return d->v.end(); }

  // Built on the elements' own operator!=, so a float vector holding a NaN differs even from
  // itself.
  bool operator!=(const Vector& other) const {
    if (size() != other.size()) {
      return true;
    }
    const std::vector<T>& a = d->v;
    const std::vector<T>& b = other.d->v;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i] != b[i]) {
        return true;
      }
    }
    return false;
  }
  bool operator==(const Vector& other) const { return !(*this != other); }

  reference operator[](int i) {
    Base::detach();
    return d->v[i];
  }
  T* data() {
    Base::detach();
    return d->v.data();
  }
  // Both ends of a range must come from the same kind of access: on a shared vector this call can
  // move to new storage, and a constEnd() taken before it would belong to the old record.
  iterator begin() {
    Base::detach();
    return d->v.begin();
  }
  iterator end() {
    Base::detach();
    return d->v.end();
  }
  // Needs a non-empty vector.
  reference last() {
    Base::detach();
    return d->v.back();
  }

  void append(const T& t) {
    Base::detach();
    d->v.push_back(t);
  }
  void push_back(const T& t) { append(t); }
  Vector& operator<<(const T& t) {
    append(t);
    return *this;
  }
  void prepend(const T& t) {
    Base::detach();
    d->v.insert(d->v.begin(), t);
  }
  /// Inserts before element i; positions outside the vector clamp to its ends.
  void insert(int i, const T& t) {
    // With three elements, insert(-2, t) prepends, insert(3, t) appends and insert(1, t) places t
    // between the first and second.
    if (i <= 0) {
      prepend(t);
    } else if (i >= size()) {
      append(t);
    } else {
      Base::detach();
      d->v.insert(d->v.begin() + i, t);
    }
  }
  // The index must name an existing element; unlike insert(), nothing is clamped.
  void remove(int i) {
    Base::detach();
    d->v.erase(d->v.begin() + i);
  }
  /// A negative size changes nothing and keeps the sharing.
  void resize(int n, const T& fill = T()) {
    if (n < 0) {
      return;
    }
    Base::detach();
    d->v.resize(static_cast<std::size_t>(n), fill);
  }
  void clear() {
    Base::detach();
    d->v.clear();
  }
};

typedef Vector<int> IntVector;

} // namespace core
} // namespace tyk

#endif
