/*
 * Builds, edits, copies, writes and expands a tree of settings in which each key holds a text and
 * a child tree. Whole-tree work runs on explicit pending lists: a pair of source and target is
 * popped, its entries are handled, and non-empty children are pushed for later. This relies on
 * each child tree being a separate heap object, so a queued pointer to it stays good while the
 * parent gains entries. Entries are copied in insertion order through order_iterator, which keeps
 * the key order from one tree to the next.
 */
#include "tessil/KeyValue.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include <xercesc/dom/DOM.hpp>

#include "tessil/KeyValueFilter.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/DOMUtil.h"

using namespace XERCES_CPP_NAMESPACE;

namespace util {

namespace {

// Compared with the full node name, prefix included, so a document has to spell the prefix as kv.
// The narrow "kv:item" used in the constructor must be kept equal to kItem.
const XMLCh kItem[] = u"kv:item";
const XMLCh kKey[] = u"kv:key";
const XMLCh kValue[] = u"kv:value";

// Turns every `from` into `to`, except inside references ("${" up to the next "}").
std::string convertSeparators(const std::string& value, char from, char to) {
  // With '/' turned into '\', "a/${B:/}/c" becomes "a\${B:/}\c": the slash in the reference is its
  // modifier and would change meaning if converted.
  std::string result(value);
  std::string::size_type position = 0;
  while (position < result.size()) {
    if (result.compare(position, 2, "${") == 0) {
      const std::string::size_type close = result.find('}', position + 2);
      if (close == std::string::npos) {
        // An unclosed "${" leaves the rest of the text as it is, separators included.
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
  std::vector<std::pair<DOMElement*, KeyValue*>> pending{{element, this}};
  while (!pending.empty()) {
    DOMElement* const parent = pending.back().first;
    KeyValue* const tree = pending.back().second;
    pending.pop_back();
    // A key given twice keeps the place of the first item and the value and
    // children of the last, so only the last item of a key is descended into.
    std::map<std::string, DOMElement*, case_insensitive_less> withChildren;
    // All items of one level are stored before any child level is queued. Descending at once would
    // let a later duplicate clear children already read.
    for (DOMNode* node = parent->getFirstChild(); node; node = node->getNextSibling()) {
      if (node->getNodeType() != DOMNode::ELEMENT_NODE || XmlString(node->getNodeName()) != kItem) {
        continue;
      }
      DOMElement* item = static_cast<DOMElement*>(node);
      const std::string key = XmlString(item->getAttribute(kKey)).toStdString();
      tree->store(key, XmlString(item->getAttribute(kValue)).toStdString());
      if (DOMUtil::hasChildElementByName(item, "kv:item", false)) {
        withChildren[key] = item;
      } else {
        // A later duplicate without items cancels the earlier one: for A with children followed by
        // a plain "a", the entry ends with no children.
        withChildren.erase(key);
      }
    }
    for (const auto& entry : withChildren) {
      pending.emplace_back(entry.second, &tree->find(entry.first)->second.children());
    }
  }
}

// The base is built empty instead of copied, because copying it would copy each value with its
// whole subtree and so recurse once per level.
KeyValue::KeyValue(const KeyValue& other) : Base(), Printable(other) { copyFrom(other); }

KeyValue& KeyValue::operator=(const KeyValue& other) {
  if (this != &other) {
    // Copied first: the source may be a subtree of this one.
    KeyValue copy(other);
    // The old entries move into the local copy and are destroyed with it, after the new ones are
    // in place. In an assignment such as t = t.getChildren("a") the source lives until then.
    Base::swap(copy);
  }
  return *this;
}

KeyValue& KeyValue::operator=(KeyValue&& other) { return *this = static_cast<const KeyValue&>(other); }

KeyValue::~KeyValue() {
  // Every child tree is taken out of its entry before it is destroyed, so no
  // destructor below this one finds more than one level to destroy.
  std::vector<std::unique_ptr<KeyValue>> pending;
  auto detachChildren = [&pending](KeyValue& tree) {
    for (auto& entry : tree) {
      // A pointer taken earlier is null, so it is tested before use. Empty child trees stay where
      // they are, as destroying them goes no deeper.
      if (entry.second._children && !entry.second._children->empty()) {
        pending.push_back(std::move(entry.second._children));
      }
    }
  };
  detachChildren(*this);
  while (!pending.empty()) {
    std::unique_ptr<KeyValue> tree = std::move(pending.back());
    // Popped before the children are added, since afterwards the last element could be one of
    // them. The local pointer keeps the tree alive until its own children are detached.
    pending.pop_back();
    detachChildren(*tree);
  }
}

void KeyValue::copyFrom(const KeyValue& source) {
  std::vector<std::pair<const KeyValue*, KeyValue*>> pending{{&source, this}};
  while (!pending.empty()) {
    const KeyValue* const from = pending.back().first;
    KeyValue* const to = pending.back().second;
    pending.pop_back();
    for (order_iterator it = from->beginInOrder(); it != from->endInOrder(); ++it) {
      // The entry goes in with an empty child tree and is filled later through the pending list.
      // Inserting it with its children would copy the subtree recursively.
      iterator added = to->insert(value_type(keyFromIterator(it), KeyValueVal(valueFromIterator(it)))).first;
      const KeyValue& children = childrenFromIterator(it);
      if (!children.empty()) {
        pending.emplace_back(&children, &added->second.children());
      }
    }
  }
}

// Unlike setValue, this replaces the whole entry, so children under a present key are dropped. The
// constructor and the filter both rely on that.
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

// The words are matched first, in any ASCII case, and other text is read as a number: "2" is true,
// while "0", an empty text and "maybe" are false. The default applies only to an absent key, not
// to text that can't be read.
bool KeyValue::getBooleanValue(const std::string& key, bool defaultValue) const {
  const_iterator found = find(key);
  if (found == end()) {
    return defaultValue;
  }
  std::string text = found->second.val();
  for (char& c : text) {
    // The cast matters because tolower is undefined for negative char values other than EOF.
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

// Reads leading decimal digits: "12px" gives 12 and "abc" gives 0, not the default. Numbers out of
// range are clamped to the limits of long.
long KeyValue::getIntegerValue(const std::string& key, long defaultValue) const {
  const_iterator found = find(key);
  return found == end() ? defaultValue : std::strtol(found->second.val().c_str(), nullptr, 10);
}

bool KeyValue::isSet(const std::string& key) const { return find(key) != end(); }

// Changes the text alone, so a present key keeps its children, place and spelling; merge depends
// on this.
void KeyValue::setValue(const std::string& key, const std::string& value) {
  iterator found = find(key);
  if (found == end()) {
    insert(value_type(key, KeyValueVal(value)));
  } else {
    found->second.val() = value;
  }
}

void KeyValue::setIntegerValue(const std::string& key, long value) { setValue(key, std::to_string(value)); }

// The reference points into the entry, so it must not be used after the key is erased or the tree
// is destroyed.
KeyValue& KeyValue::getChildren(const std::string& key) {
  iterator found = find(key);
  if (found == end()) {
    found = insert(value_type(key, KeyValueVal())).first;
  }
  return found->second.children();
}

// Takes the other tree by value, so its nodes stay put even when it came from a subtree of this
// one. Take A=1 with child x, merged with A=2 with child y, and B=3. With overwrite the result is
// A=2 with x and y, and B=3; without it, A=1 with x alone, and B=3.
void KeyValue::merge(KeyValue other, bool overwrite) {
  struct Step {
    KeyValue* into;
    const KeyValue* from;
    bool overwrite;
  };
  // Below the top level, every key of the other tree wins.
  std::vector<Step> pending{{this, &other, overwrite}};
  while (!pending.empty()) {
    const Step step = pending.back();
    pending.pop_back();
    for (order_iterator it = step.from->beginInOrder(); it != step.from->endInOrder(); ++it) {
      const std::string& key = keyFromIterator(it);
      if (!step.overwrite && step.into->isSet(key)) {
        // Skips the key together with its children, so without overwrite a present top-level entry
        // is left wholly untouched.
        continue;
      }
      // Writes only the text, so children that exist here alone survive and the other tree's
      // children are added to them.
      step.into->setValue(key, valueFromIterator(it));
      KeyValue& into = step.into->getChildren(key);
      const KeyValue& from = childrenFromIterator(it);
      if (!from.empty()) {
        pending.push_back(Step{&into, &from, true});
      }
    }
  }
}

void KeyValue::applyFilter(KeyValueFilter filter, bool) { filter.applyTo(this); }

// Prints the top level only; child trees are left out.
void KeyValue::printOn(std::ostream& out) const {
  for (order_iterator it = beginInOrder(); it != endInOrder(); ++it) {
    out << '"' << keyFromIterator(it) << "\"=\"" << valueFromIterator(it) << '"' << std::endl;
  }
}

// The parent must not be null, as its document creates the items. Children it already has stay,
// behind the new items.
void KeyValue::toXml(DOMElement* parent) const {
  DOMDocument* document = parent->getOwnerDocument();
  // Items are created top-down and attached bottom-up: an element is linked
  // while it is still detached, since linking checks every ancestor of the
  // element that receives the child.
  std::vector<std::pair<DOMElement*, DOMElement*>> links;
  std::vector<std::pair<const KeyValue*, DOMElement*>> pending{{this, parent}};
  while (!pending.empty()) {
    const KeyValue* const tree = pending.back().first;
    DOMElement* const into = pending.back().second;
    pending.pop_back();
    for (order_iterator it = tree->beginInOrder(); it != tree->endInOrder(); ++it) {
      DOMElement* item = document->createElement(kItem);
      item->setAttribute(kKey, XmlString(keyFromIterator(it)));
      item->setAttribute(kValue, XmlString(valueFromIterator(it)));
      // An item is recorded before its own children are, so the backward pass fills it before
      // attaching it. For a with child c, then b, the links are (parent, a), (parent, b), (a, c).
      links.emplace_back(into, item);
      const KeyValue& children = childrenFromIterator(it);
      if (!children.empty()) {
        pending.emplace_back(&children, item);
      }
    }
  }
  // Backwards, so each item goes before its later siblings.
  for (auto link = links.rbegin(); link != links.rend(); ++link) {
    // With no first child the reference node is null and insertBefore appends. In the example
    // above c goes into a, then b into the parent, then a in front of b.
    link->first->insertBefore(link->second, link->first->getFirstChild());
  }
}

// Looks at top-level keys only. When the name is absent the caller's string is left unchanged.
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

// Copies plain text and resolved values into a separate output while moving once through the
// input. With ROOT=/a/b, "x${ROOT:\}" gives "x\a\b" and the answer true.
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
    // The last colon splits off the modifier, so "${a:b:/}" asks for the name "a:b" with the
    // modifier "/".
    const std::string::size_type colon = reference.rfind(':');
    const std::string name = colon == std::string::npos ? reference : reference.substr(0, colon);
    const std::string modifier = colon == std::string::npos ? std::string() : reference.substr(colon + 1);
    std::string value;
    // A modifier other than the two separators is ignored and the value goes in unconverted.
    if (resolveVariableName(name, &value)) {
      if (modifier == "\\") {
        value = convertSeparators(value, '/', '\\');
      } else if (modifier == "/") {
        value = convertSeparators(value, '\\', '/');
      }
      output += value;
      replaced = true;
    } else {
      // An unknown name is written back as a reference, so a later call on another tree can still
      // resolve it.
      output += "${" + name;
      if (!modifier.empty()) {
        output += ":" + modifier;
      }
      output += "}";
    }
    // Continues after the reference in the input, never inside the inserted value, so a value that
    // refers to its own key can't loop.
    copied = close + 1;
  }
  output.append(text, copied, std::string::npos);
  // Written last, after the final read of the input, so both may be the same string.
  if (result) {
    *result = output;
  }
  return replaced;
}

} // namespace util
