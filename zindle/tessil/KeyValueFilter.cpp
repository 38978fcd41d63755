/*
 * Records operations on settings and later plays them, in the order added, against the top level
 * of a tree. While they run, a set of candidate keys tracks what is to remain; set and append
 * change the tree at once, but exclude only takes a key out of the set. Keys outside the set are
 * erased at the end, so an excluded key can still be included again with its value.
 */
#include "tessil/KeyValueFilter.h"

#include <set>

#include <xercesc/dom/DOM.hpp>

#include "tessil/KeyValue.h"
#include "tessil/XmlString.h"

using namespace XERCES_CPP_NAMESPACE;

namespace util {

KeyValueFilter::KeyValueOperation::KeyValueOperation(OperationType type, const std::string& first,
                                                     const std::string& second, const std::string& third)
    : _type(type), _first(first), _second(second), _third(third) {}

KeyValueFilter::KeyValueFilter() = default;

// A null element gives an empty filter, which keeps the whole tree. Other child elements are
// skipped, and a missing attribute reads as an empty text.
KeyValueFilter::KeyValueFilter(DOMElement* element) {
  if (!element) {
    return;
  }
  for (DOMNode* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != DOMNode::ELEMENT_NODE) {
      continue;
    }
    DOMElement* child = static_cast<DOMElement*>(node);
    const XmlString name(child->getNodeName());
    auto attribute = [child](const char16_t* attributeName) {
      return XmlString(child->getAttribute(attributeName)).toStdString();
    };
    if (name == u"env:include") {
      include(attribute(u"env:filter"));
    } else if (name == u"env:exclude") {
      exclude(attribute(u"env:filter"));
    } else if (name == u"env:set") {
      set(attribute(u"env:variable"), attribute(u"env:value"));
    } else if (name == u"env:append") {
      // Filters read from XML always join with ";"; only callers of append can choose another
      // separator.
      append(attribute(u"env:variable"), attribute(u"env:value"), ";");
    }
  }
}

KeyValueFilter::~KeyValueFilter() = default;

// Only queues the operation; nothing is checked against a tree until applyTo. The key is a full
// name or "*", with no other pattern.
void KeyValueFilter::include(const std::string& key) {
  _operations.emplace_back(KeyValueOperation::Include, key, std::string(), std::string());
}

void KeyValueFilter::exclude(const std::string& key) {
  _operations.emplace_back(KeyValueOperation::Exclude, key, std::string(), std::string());
}

void KeyValueFilter::set(const std::string& key, const std::string& value) {
  _operations.emplace_back(KeyValueOperation::Set, key, value, std::string());
}

void KeyValueFilter::append(const std::string& key, const std::string& value, const std::string& separator) {
  _operations.emplace_back(KeyValueOperation::Append, key, value, separator);
}

void KeyValueFilter::applyTo(KeyValue* tree) const {
  if (!tree) {
    return;
  }
  // Starts with all present keys, so a filter without excludes removes nothing. It compares as the
  // tree does, so "path" excludes PATH.
  std::set<std::string, case_insensitive_less> candidates;
  for (KeyValue::const_iterator it = tree->begin(); it != tree->end(); ++it) {
    candidates.insert(it->first);
  }
  for (const KeyValueOperation& operation : _operations) {
    const std::string key = operation.first();
    switch (operation.type()) {
    case KeyValueOperation::Include:
      if (key == "*") {
        for (KeyValue::const_iterator it = tree->begin(); it != tree->end(); ++it) {
          // Brings back all keys, since those excluded earlier are still in the tree.
          candidates.insert(it->first);
        }
      } else if (tree->isSet(key)) {
        candidates.insert(key);
      }
      break;
    case KeyValueOperation::Exclude:
      if (key == "*") {
        candidates.clear();
      } else {
        candidates.erase(key);
      }
      break;
    case KeyValueOperation::Set:
      // Replaces the entry, so children under the key are lost. The key is also kept from here on,
      // even after an exclude of "*".
      tree->store(key, operation.second());
      candidates.insert(key);
      break;
    // Joins onto the text still in the tree, even for an excluded key. With PATH=a, excluding "*"
    // and appending b with ";" leaves only PATH=a;b. An absent key gets the new text without a
    // separator.
    case KeyValueOperation::Append: {
      const std::string value =
          tree->isSet(key) ? tree->getValue(key, std::string()) + operation.third() + operation.second()
                           : operation.second();
      tree->store(key, value);
      candidates.insert(key);
      break;
    }
    }
  }
  // Names are collected first because erasing during the walk would invalidate the iterator.
  std::vector<std::string> removed;
  for (KeyValue::const_iterator it = tree->begin(); it != tree->end(); ++it) {
    if (candidates.find(it->first) == candidates.end()) {
      removed.push_back(it->first);
    }
  }
  for (const std::string& key : removed) {
    tree->erase(key);
  }
}

} // namespace util
