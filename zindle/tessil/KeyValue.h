#ifndef TESSIL_KEYVALUE_H
#define TESSIL_KEYVALUE_H

#include <string>

#include <xercesc/util/XercesDefs.hpp>

#include "tessil/KeyValueVal.h"
#include "tessil/Printable.h"
#include "tessil/case_insensitive_less.h"
#include "tessil/unordered_map.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace util {

class KeyValueFilter;

/// A settings environment: a tree of text keys and values. Keys ignore ASCII case and keep the
/// order in which they were first added; every output follows that order. Reading, copying,
/// merging, writing and destroying walk the tree with lists of their own, so the depth of a
/// tree (as deep as a document may nest) does not reach the call stack.
class KeyValue : public unordered_map<std::string, KeyValueVal, case_insensitive_less>, public Printable {
public:
  typedef unordered_map<std::string, KeyValueVal, case_insensitive_less> Base;

  KeyValue();
  /// Reads the element's kv:item children.
  explicit KeyValue(XERCES_CPP_NAMESPACE::DOMElement* element);
  KeyValue(const KeyValue& other);
  KeyValue& operator=(const KeyValue& other);
  /// Copies; the source stays as it was.
  KeyValue& operator=(KeyValue&& other);
  ~KeyValue() override;

  /// Returned by value, so a temporary default cannot dangle.
  std::string getValue(const std::string& key, const std::string& defaultValue) const;
  bool getBooleanValue(const std::string& key, bool defaultValue) const;
  long getIntegerValue(const std::string& key, long defaultValue) const;
  bool isSet(const std::string& key) const;
  void setValue(const std::string& key, const std::string& value);
  void setIntegerValue(const std::string& key, long value);
  /// Adds an absent key with an empty value.
  KeyValue& getChildren(const std::string& key);
  void merge(KeyValue other, bool overwrite);
  void applyFilter(KeyValueFilter filter, bool unused);
  void printOn(std::ostream& out) const override;
  void toXml(XERCES_CPP_NAMESPACE::DOMElement* parent) const;

  /// Replaces every "${name}" or "${name:modifier}" whose name is a top-level key, in one pass.
  /// Answers whether anything was replaced; `result` may be null.
  virtual bool resolveVariables(const std::string& text, std::string* result) const;
  bool resolveVariableName(const std::string& name, std::string* value) const;

  static const std::string& keyFromIterator(const iterator& it) { return it->first; }
  static const std::string& keyFromIterator(const const_iterator& it) { return it->first; }
  static const std::string& keyFromIterator(const order_iterator& it) { return (*it)->first; }
  static const std::string& valueFromIterator(const const_iterator& it) { return it->second.val(); }
  static const std::string& valueFromIterator(const order_iterator& it) { return (*it)->second.val(); }
  static KeyValue& childrenFromIterator(const iterator& it) { return it->second.children(); }
  static const KeyValue& childrenFromIterator(const const_iterator& it) { return it->second.children(); }
  static KeyValue& childrenFromIterator(const order_iterator& it) { return (*it)->second.children(); }

private:
  /// Stores a fresh value with no children, keeping a present key's place and spelling.
  void store(const std::string& key, const std::string& value);
  /// Adds the entries of another tree, level by level; `this` starts empty.
  void copyFrom(const KeyValue& source);

  friend class KeyValueFilter;
  friend class Config;
};

} // namespace util

#endif
