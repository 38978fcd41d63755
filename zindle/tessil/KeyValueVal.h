#ifndef TESSIL_KEYVALUEVAL_H
#define TESSIL_KEYVALUEVAL_H

#include <memory>
#include <string>

namespace util {

class KeyValue;

/// The value under a key of a settings tree: a text and a child tree that it owns.
class KeyValueVal {
public:
  KeyValueVal(const std::string& value = std::string());
  KeyValueVal(const KeyValueVal& other);
  KeyValueVal& operator=(const KeyValueVal& other);
  ~KeyValueVal();

  std::string& val() { return _value; }
  const std::string& val() const { return _value; }
  KeyValue& children() { return *_children; }
  const KeyValue& children() const { return *_children; }

private:
  friend class KeyValue;

  std::string _value;
  // Null only while a tree is being destroyed (see ~KeyValue).
  std::unique_ptr<KeyValue> _children;
};

} // namespace util

#endif
