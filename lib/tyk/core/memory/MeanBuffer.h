#ifndef TYK_CORE_MEMORY_MEANBUFFER_H
#define TYK_CORE_MEMORY_MEANBUFFER_H

#include "tyk/core/Vector.h"

namespace tyk {
namespace core {
namespace memory {

/// Moving average over a fixed number of slots. The sum is kept incrementally;
/// only `reset` and `resize` recompute it. A buffer always has at least one slot: a size
/// of 0, or a resize to 0 or less, gives one.
template <class T> class MeanBuffer {
public:
  MeanBuffer(unsigned int size, T initialValue)
      : _values(size > 0 ? size : 1u), _index(0), _sum(T()), _mean(T()), _initialValue(initialValue) {
    reset();
  }

  void reset() {
    _index = 0;
    T* values = _values.data();
    const int n = _values.size();
    for (int i = 0; i < n; ++i) {
      values[i] = _initialValue;
    }
    _sum = static_cast<T>(n) * _initialValue;
    _mean = _initialValue;
  }

  void add(T sample) {
    const int n = _values.size();
    _index = (_index + 1) % n;
    T& slot = _values[_index];
    _sum -= slot;
    slot = sample;
    _sum += sample;
    _mean = _sum / static_cast<T>(n);
  }

  T mean() const { return _mean; }

  /// Keeps the newest values, as many as fit, in their order: a smaller buffer drops the oldest,
  /// a larger one counts its new slots as older than any value, holding the initial value. The
  /// sum is worked out anew.
  void resize(int size) {
    const int m = size > 0 ? size : 1;
    const int n = _values.size();
    if (m == n) {
      return;
    }
    // The newest value goes to the last slot, the ring's position: the next add overwrites the
    // first slot, which holds the oldest.
    Vector<T> values(static_cast<unsigned int>(m));
    T sum = T();
    for (int age = 0; age < m; ++age) {
      const T value = age < n ? _values[(_index - age + n) % n] : _initialValue;
      values[m - 1 - age] = value;
      sum += value;
    }
    _values = values;
    _index = m - 1;
    _sum = sum;
    _mean = _sum / static_cast<T>(m);
  }

private:
  Vector<T> _values;
  int _index;
  T _sum;
  T _mean;
  T _initialValue;
};

} // namespace memory
} // namespace core
} // namespace tyk

#endif
