/*
 * Gives each value a child tree of its own, empty or copied in full, so two values never share
 * children and changing a copy leaves the source alone.
 */
#include "tessil/KeyValueVal.h"

#include "tessil/KeyValue.h"

namespace util {

KeyValueVal::KeyValueVal(const std::string& value) : _value(value), _children(new KeyValue) {}

KeyValueVal::KeyValueVal(const KeyValueVal& other)
    : _value(other._value), _children(new KeyValue(*other._children)) {}

KeyValueVal& KeyValueVal::operator=(const KeyValueVal& other) {
  if (this != &other) {
    _value = other._value;
    _children->clear();
    *_children = *other._children;
  }
  return *this;
}

KeyValueVal::~KeyValueVal() = default;

} // namespace util
