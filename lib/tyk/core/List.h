#ifndef TYK_CORE_LIST_H
#define TYK_CORE_LIST_H

#include <iterator>
#include <list>
#include <string>

#include "tyk/core/Exception.h"
#include "tyk/core/SharedBase.h"

namespace tyk {
namespace core {

/// Storage record of a List: a doubly linked sequence.
template <class T>
class ListImpl {
public:
  ListImpl() {}
  ListImpl(const ListImpl& other) : l(other.l) {}

  std::list<T> l;
};

namespace detail {
/// Raised when a list index test fails; the container is left unchanged.
[[noreturn]] void listIndexFailure(const char* operation, const char* condition);
} // namespace detail

/// Implicitly shared linked list. Positional access walks the links from the
/// front. Index tests run before anything is detached or changed.
template <class T>
class List : private SharedBase<ListImpl<T>> {
  typedef SharedBase<ListImpl<T>> Base;
  using Base::d;

public:
  typedef typename std::list<T>::const_iterator const_iterator;
  typedef typename std::list<T>::iterator iterator;
  typedef T value_type;

  List() : Base(new ListImpl<T>()) {}
  List(const List& other) : Base(other) {}
  List& operator=(const List& other) {
    Base::operator=(other);
    return *this;
  }
  virtual ~List() {}

  int count() const { return static_cast<int>(d->l.size()); }
  int size() const { return count(); }
  bool isEmpty() const { return d->l.empty(); }

  const T& at(int i) const { return *std::next(d->l.begin(), i); }
  T value(int i) const { return (i < 0 || i >= size()) ? T() : at(i); }
  T value(int i, const T& fallback) const { return (i < 0 || i >= size()) ? fallback : at(i); }
  bool contains(const T& t) const { return indexOf(t, 0) >= 0; }

  /// Position of the first element equal to t at or after from; -1 if none.
  int indexOf(const T& t, int from = 0) const {
    if (from < 0) {
      detail::listIndexFailure("indexOf", "from >= 0");
    }
    if (from >= size()) {
      return -1;
    }
    int pos = from;
    for (const_iterator it = std::next(d->l.begin(), from); it != d->l.end(); ++it, ++pos) {
      if (*it == t) {
        return pos;
      }
    }
    return -1;
  }

  bool operator!=(const List& other) const {
    if (size() != other.size()) {
      return true;
    }
    const_iterator b = other.d->l.begin();
    for (const_iterator a = d->l.begin(); a != d->l.end(); ++a, ++b) {
      if (*a != *b) {
        return true;
      }
    }
    return false;
  }
  bool operator==(const List& other) const { return !(*this != other); }

  const_iterator begin() const { return d->l.begin(); }
  const_iterator end() const { return d->l.end(); }
  const_iterator constBegin() const { return d->l.begin(); }
  const_iterator constEnd() const { return d->l.end(); }
  iterator begin() {
    Base::detach();
    return d->l.begin();
  }
  iterator end() {
    Base::detach();
    return d->l.end();
  }

  T& operator[](int index) {
    if (!(index >= 0 && index < size())) {
      detail::listIndexFailure("operator[]", "index >= 0 && index < size()");
    }
    Base::detach();
    return *std::next(d->l.begin(), index);
  }
  T& first() {
    Base::detach();
    return d->l.front();
  }

  iterator append(const T& t) {
    Base::detach();
    return d->l.insert(d->l.end(), t);
  }
  List& operator<<(const T& t) {
    append(t);
    return *this;
  }
  void prepend(const T& t) {
    Base::detach();
    d->l.push_front(t);
  }
  /// Inserts before the iterator's element; the iterator must come from this
  /// list's own writable access after its last copy.
  void insert(iterator before, const T& t) {
    Base::detach();
    d->l.insert(before, t);
  }
  void insert(int index, const T& t) {
    if (!(index >= 0 && index <= size())) {
      detail::listIndexFailure("insert", "index >= 0 && index <= size()");
    }
    Base::detach();
    d->l.insert(std::next(d->l.begin(), index), t);
  }
  iterator erase(iterator pos) {
    Base::detach();
    return d->l.erase(pos);
  }
  void removeAt(int index) {
    if (!(index >= 0 && index < size())) {
      detail::listIndexFailure("removeAt", "index >= 0 && index < size()");
    }
    Base::detach();
    d->l.erase(std::next(d->l.begin(), index));
  }
  int removeAll(const T& t) {
    Base::detach();
    int removed = 0;
    for (iterator it = d->l.begin(); it != d->l.end();) {
      if (*it == t) {
        it = d->l.erase(it);
        ++removed;
      } else {
        ++it;
      }
    }
    return removed;
  }
  void clear() {
    Base::detach();
    d->l.clear();
  }
};

} // namespace core
} // namespace tyk

#endif
