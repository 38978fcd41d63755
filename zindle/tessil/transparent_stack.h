/*
 * Wraps a sequence container as a stack: the container's back is the top, and positions count from
 * its front.
 */
#ifndef TESSIL_TRANSPARENT_STACK_H
#define TESSIL_TRANSPARENT_STACK_H

#include <cstddef>
#include <utility>
#include <vector>

namespace util {

/// A stack whose entries below the top can be read by position, counted from the bottom.
template <class T, class Container = std::vector<T>> class transparent_stack {
public:
  typedef typename Container::size_type size_type;

  explicit transparent_stack(const Container& container = Container()) : _container(container) {}

  transparent_stack(const transparent_stack&) = default;
  transparent_stack(transparent_stack&&) = default;
  transparent_stack& operator=(const transparent_stack&) = default;

  transparent_stack& operator=(transparent_stack&& other) {
    _container = std::move(other._container);
    return *this;
  }

  void push(const T& value) { _container.push_back(value); }
  // Callers must test `empty` before this and before `top`: with the default std::vector, both are
  // undefined on an empty stack.
  void pop() { _container.pop_back(); }
  T top() const { return _container.back(); }
  size_type size() const { return _container.size(); }
  bool empty() const { return _container.empty(); }
  // Position 0 is the oldest entry and `size() - 1` the top; std::vector throws std::out_of_range
  // beyond that.
  T at(size_type position) const { return _container.at(position); }

private:
  Container _container;
};

} // namespace util

#endif
