#ifndef TYK_MATH_VECTOR_H
#define TYK_MATH_VECTOR_H

#include <cassert>
#include <cmath>
#include <cstddef>
#include <istream>
#include <ostream>

#include "tyk/math/Constants.h"
#include "tyk/math/RealText.h"

namespace tyk {
namespace math {

/// A fixed-size vector of Sz components; the system uses Vector<float, 2> as its 2-D vector
/// (component 0 is x, component 1 is y).
template <typename T, std::size_t Sz> class Vector {
public:
  typedef T value_type;
  static constexpr std::size_t Size = Sz;

  Vector() {
    for (std::size_t i = 0; i < Size; ++i)
      _c[i] = T(0);
  }
  Vector(T x, T y) {
    static_assert(Sz == 2, "Vector(x, y) makes 2-D vectors only");
    _c[0] = x;
    _c[1] = y;
  }
  Vector(const Vector&) = default;
  Vector& operator=(const Vector&) = default;
  virtual ~Vector() = default;

  T& operator()(std::size_t i) {
    assert(i < Size);
    return _c[i];
  }
  T operator()(std::size_t i) const {
    assert(i < Size);
    return _c[i];
  }
  T& operator[](std::size_t i) {
    assert(i < Size);
    return _c[i];
  }
  T operator[](std::size_t i) const {
    assert(i < Size);
    return _c[i];
  }

  Vector& operator+=(const Vector& w) {
    for (std::size_t i = 0; i < Size; ++i)
      _c[i] += w._c[i];
    return *this;
  }
  Vector& operator-=(const Vector& w) {
    for (std::size_t i = 0; i < Size; ++i)
      _c[i] -= w._c[i];
    return *this;
  }
  Vector& operator+=(T s) {
    for (std::size_t i = 0; i < Size; ++i)
      _c[i] += s;
    return *this;
  }
  Vector& operator-=(T s) {
    for (std::size_t i = 0; i < Size; ++i)
      _c[i] -= s;
    return *this;
  }
  Vector& operator*=(T s) {
    for (std::size_t i = 0; i < Size; ++i)
      _c[i] *= s;
    return *this;
  }
  Vector& operator/=(T s) {
    for (std::size_t i = 0; i < Size; ++i)
      _c[i] /= s;
    return *this;
  }

private:
  T _c[Sz];
};

/// Equal when every component differs by at most RealEpsilon (absolute tolerance).
template <typename T, std::size_t Sz> bool operator==(const Vector<T, Sz>& a, const Vector<T, Sz>& b) {
  for (std::size_t i = 0; i < Sz; ++i) {
    if (!(std::fabs(a[i] - b[i]) <= RealEpsilon))
      return false;
  }
  return true;
}

template <typename T, std::size_t Sz> bool operator!=(const Vector<T, Sz>& a, const Vector<T, Sz>& b) {
  return !(a == b);
}

template <typename T, std::size_t Sz> Vector<T, Sz> operator+(Vector<T, Sz> a, const Vector<T, Sz>& b) {
  return a += b;
}

template <typename T, std::size_t Sz> Vector<T, Sz> operator-(Vector<T, Sz> a, const Vector<T, Sz>& b) {
  return a -= b;
}

template <typename T, std::size_t Sz>
Vector<T, Sz> operator*(Vector<T, Sz> v, typename Vector<T, Sz>::value_type s) {
  return v *= s;
}

template <typename T, std::size_t Sz>
Vector<T, Sz> operator*(typename Vector<T, Sz>::value_type s, Vector<T, Sz> v) {
  return v *= s;
}

template <typename T, std::size_t Sz> T dot(const Vector<T, Sz>& a, const Vector<T, Sz>& b) {
  T sum = a[0] * b[0];
  for (std::size_t i = 1; i < Sz; ++i)
    sum += a[i] * b[i];
  return sum;
}

template <typename T, std::size_t Sz> T sqrNorm2(const Vector<T, Sz>& v) { return dot(v, v); }

template <typename T, std::size_t Sz> T norm2(const Vector<T, Sz>& v) { return std::sqrt(sqrNorm2(v)); }

/// No guard: the zero vector gives NaN components, which callers test for where it matters.
template <typename T, std::size_t Sz> Vector<T, Sz> normalize(const Vector<T, Sz>& v) {
  Vector<T, Sz> n(v);
  n /= norm2(v);
  return n;
}

/// The z component of the 3-D cross product: positive when b points counter-clockwise of a.
template <typename T> T cross(const Vector<T, 2>& a, const Vector<T, 2>& b) {
  return a[0] * b[1] - b[0] * a[1];
}

/// "(x y)"; components below RealEpsilon in magnitude are written as "0" so that rounding noise
/// around zero does not show up as tiny exponents.
inline std::ostream& operator<<(std::ostream& os, const Vector<float, 2>& v) {
  os << '(';
  for (std::size_t i = 0; i < 2; ++i) {
    if (i > 0)
      os << ' ';
    if (std::fabs(v[i]) < RealEpsilon)
      os << '0';
    else
      writeReal(os, v[i]);
  }
  return os << ')';
}

/// Reads "(x y)". Without the opening parenthesis the stream fails and v is unchanged; components
/// that can no longer be read become 0.
inline std::istream& operator>>(std::istream& is, Vector<float, 2>& v) {
  char c = 0;
  if (!(is >> c) || c != '(') {
    is.setstate(std::ios_base::failbit);
    return is;
  }
  for (std::size_t i = 0; i < 2; ++i) {
    if (!is.good() || !(is >> v[i]))
      v[i] = 0.0f;
  }
  if (is.good())
    is >> c;
  return is;
}

} // namespace math
} // namespace tyk

#endif
