#include "tessil/KeyValue.h"

#include <cctype>
#include <cstdlib>
#include <ostream>

#include <xercesc/dom/DOM.hpp>

#include "tessil/KeyValueFilter.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/DOMUtil.h"

using namespace XERCES_CPP_NAMESPACE;

namespace util {

namespace {

const XMLCh kItem[] = u"kv:item";
const XMLCh kKey[] = u"kv:key";
const XMLCh kValue[] = u"kv:value";

// Turns every `from` into `to`, except inside references ("${" up to the next "}").
std::string convertSeparators(const std::string& value, char from, char to) {
  std::string result(value);
  std::string::size_type position = 0;
  while (position < result.size()) {
    if (result.compare(position, 2, "${") == 0) {
      const std::string::size_type close = result.find('}', position + 2);
      if (close == std::string::npos) {
        break;
      }
      position = close + 1;
      continue;
    }
    if (result[position] == from) {
      result[position] = to;
    }
    ++position;
  }
  return result;
}

} // namespace

KeyValue::KeyValue() = default;

KeyValue::KeyValue(DOMElement* element) {
  if (!element) {
    return;
  }
  for (DOMNode* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != DOMNode::ELEMENT_NODE || XmlString(node->getNodeName()) != kItem) {
      continue;
    }
    DOMElement* item = static_cast<DOMElement*>(node);
    const std::string key = XmlString(item->getAttribute(kKey)).toStdString();
    store(key, XmlString(item->getAttribute(kValue)).toStdString());
    if (DOMUtil::hasChildElementByName(item, "kv:item", false)) {
      find(key)->second.children() = KeyValue(item);
    }
  }
}

KeyValue::KeyValue(const KeyValue& other) : Base(other), Printable(other) {}

KeyValue& KeyValue::operator=(const KeyValue& other) {
  Base::operator=(other);
  return *this;
}

KeyValue& KeyValue::operator=(KeyValue&& other) {
  Base::operator=(other);
  return *this;
}

KeyValue::~KeyValue() = default;

void KeyValue::store(const std::string& key, const std::string& value) {
  iterator found = find(key);
  if (found == end()) {
    insert(value_type(key, KeyValueVal(value)));
  } else {
    found->second = KeyValueVal(value);
  }
}

std::string KeyValue::getValue(const std::string& key, const std::string& defaultValue) const {
  const_iterator found = find(key);
  return found == end() ? defaultValue : found->second.val();
}

bool KeyValue::getBooleanValue(const std::string& key, bool defaultValue) const {
  const_iterator found = find(key);
  if (found == end()) {
    return defaultValue;
  }
  std::string text = found->second.val();
  for (char& c : text) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (text == "true" || text == "yes" || text == "on") {
    return true;
  }
  if (text == "false" || text == "no" || text == "off") {
    return false;
  }
  return std::strtol(text.c_str(), nullptr, 10) != 0;
}

long KeyValue::getIntegerValue(const std::string& key, long defaultValue) const {
  const_iterator found = find(key);
  return found == end() ? defaultValue : std::strtol(found->second.val().c_str(), nullptr, 10);
}

bool KeyValue::isSet(const std::string& key) const { return find(key) != end(); }

void KeyValue::setValue(const std::string& key, const std::string& value) {
  iterator found = find(key);
  if (found == end()) {
    insert(value_type(key, KeyValueVal(value)));
  } else {
    found->second.val() = value;
  }
}

void KeyValue::setIntegerValue(const std::string& key, long value) { setValue(key, std::to_string(value)); }

KeyValue& KeyValue::getChildren(const std::string& key) {
  iterator found = find(key);
  if (found == end()) {
    found = insert(value_type(key, KeyValueVal())).first;
  }
  return found->second.children();
}

void KeyValue::merge(KeyValue other, bool overwrite) {
  for (order_iterator it = other.beginInOrder(); it != other.endInOrder(); ++it) {
    const std::string& key = keyFromIterator(it);
    if (!overwrite && isSet(key)) {
      continue;
    }
    setValue(key, valueFromIterator(it));
    getChildren(key).merge(childrenFromIterator(it), true);
  }
}

void KeyValue::applyFilter(KeyValueFilter filter, bool) { filter.applyTo(this); }

void KeyValue::printOn(std::ostream& out) const {
  for (order_iterator it = beginInOrder(); it != endInOrder(); ++it) {
    out << '"' << keyFromIterator(it) << "\"=\"" << valueFromIterator(it) << '"' << std::endl;
  }
}

void KeyValue::toXml(DOMElement* parent) const {
  DOMDocument* document = parent->getOwnerDocument();
  for (order_iterator it = beginInOrder(); it != endInOrder(); ++it) {
    DOMElement* item = document->createElement(kItem);
    item->setAttribute(kKey, XmlString(keyFromIterator(it)));
    item->setAttribute(kValue, XmlString(valueFromIterator(it)));
    parent->appendChild(item);
    const KeyValue& children = childrenFromIterator(it);
    if (!children.empty()) {
      children.toXml(item);
    }
  }
}

bool KeyValue::resolveVariableName(const std::string& name, std::string* value) const {
  // Keys already compare without regard to ASCII case, which is the upper-case match.
  const_iterator found = find(name);
  if (found == end()) {
    return false;
  }
  if (value) {
    *value = found->second.val();
  }
  return true;
}

bool KeyValue::resolveVariables(const std::string& text, std::string* result) const {
  std::string output;
  bool replaced = false;
  std::string::size_type copied = 0;
  for (;;) {
    const std::string::size_type open = text.find("${", copied);
    if (open == std::string::npos) {
      break;
    }
    const std::string::size_type close = text.find('}', open);
    if (close == std::string::npos) {
      break;
    }
    output.append(text, copied, open - copied);
    const std::string reference = text.substr(open + 2, close - open - 2);
    const std::string::size_type colon = reference.rfind(':');
    const std::string name = colon == std::string::npos ? reference : reference.substr(0, colon);
    const std::string modifier = colon == std::string::npos ? std::string() : reference.substr(colon + 1);
    std::string value;
    if (resolveVariableName(name, &value)) {
      if (modifier == "\\") {
        value = convertSeparators(value, '/', '\\');
      } else if (modifier == "/") {
        value = convertSeparators(value, '\\', '/');
      }
      output += value;
      replaced = true;
    } else {
      output += "${" + name;
      if (!modifier.empty()) {
        output += ":" + modifier;
      }
      output += "}";
    }
    copied = close + 1;
  }
  output.append(text, copied, std::string::npos);
  if (result) {
    *result = output;
  }
  return replaced;
}

} // namespace util
