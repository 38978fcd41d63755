#ifndef TESSIL_KEYVALUEFILTER_H
#define TESSIL_KEYVALUEFILTER_H

#include <cstdint>
#include <string>
#include <vector>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace util {

class KeyValue;

/// An ordered list of include, exclude, set and append operations that turns a settings tree into
/// the environment a tool or plug-in is to see. "*" as a whole text stands for every key.
class KeyValueFilter {
public:
  class KeyValueOperation {
  public:
    enum OperationType : std::int32_t { Include = 0, Exclude = 1, Set = 2, Append = 3 };

    KeyValueOperation(OperationType type, const std::string& first, const std::string& second,
                      const std::string& third);
    KeyValueOperation(const KeyValueOperation& other) = default;
    KeyValueOperation(KeyValueOperation&& other) = default;
    KeyValueOperation& operator=(const KeyValueOperation& other) = default;
    ~KeyValueOperation() = default;

    OperationType type() const { return _type; }
    std::string first() const { return _first; }
    std::string second() const { return _second; }
    std::string third() const { return _third; }

  private:
    OperationType _type;
    std::string _first;
    std::string _second;
    std::string _third;
  };

  KeyValueFilter();
  /// Reads env:include, env:exclude, env:set and env:append children in document order.
  explicit KeyValueFilter(XERCES_CPP_NAMESPACE::DOMElement* element);
  KeyValueFilter(const KeyValueFilter& other) = default;
  KeyValueFilter& operator=(const KeyValueFilter& other) = default;
  ~KeyValueFilter();

  void include(const std::string& key);
  void exclude(const std::string& key);
  void set(const std::string& key, const std::string& value);
  void append(const std::string& key, const std::string& value, const std::string& separator);

  void applyTo(KeyValue* tree) const;

private:
  std::vector<KeyValueOperation> _operations;
};

} // namespace util

#endif
