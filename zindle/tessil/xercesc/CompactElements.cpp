/*
 * Packs elements into one flat array of codes and one of zero-ended texts, and replays them later
 * as DOM nodes or as bare attribute visits. The building calls append records in document order: a
 * start with its name index, attribute count and attributes, then texts and nested elements, then
 * an end. An element with one attribute and no content becomes Start, name, 1, attribute name,
 * value offset, End. Both readers step over these records by their lengths, so writers and readers
 * must agree on the layout. `attach` ties the finished object to its parent element's lifetime.
 */
#include "tessil/xercesc/CompactElements.h"

#include <limits>
#include <stdexcept>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/util/XMLString.hpp>

using namespace XERCES_CPP_NAMESPACE;

namespace util {

namespace {

const XMLCh UserDataKey[] = {u't', u'e', u's', u's', u'i', u'l', u'.', u'c', u'o', u'm',
                             u'p', u'a', u'c', u't', 0};

// Deletes the kept elements when their parent goes (with its document or on its own).
class DeleteWithNode : public DOMUserDataHandler {
public:
  // Xerces also calls this when the node is cloned or imported, as `forEach` does with the parent.
  // Deleting then would destroy elements the parent still holds.
  void handle(DOMOperationType operation, const XMLCh* const, void* data, const DOMNode*,
              DOMNode*) override {
    if (operation == NODE_DELETED) {
      delete static_cast<CompactElements*>(data);
    }
  }
};

// Each attached parent refers to this one object, so it must outlive their documents; it has no
// state and can serve them all.
DeleteWithNode g_deleteWithNode;

// Releases a document at the end of a scope.
struct ReleasedDocument {
  DOMDocument* document = nullptr;
  ~ReleasedDocument() { reset(nullptr); }
  void reset(DOMDocument* next) {
    if (document) {
      document->release();
    }
    document = next;
  }
};

// A document of made children is renewed after so many: released children give their nodes back
// to the document for reuse, but not the room of their texts.
const std::size_t ChildrenPerDocument = 1024;

} // namespace

std::size_t CompactElements::StringHash::operator()(const String& text) const {
  std::uint64_t hash = 14695981039346656037ull;
  for (const XMLCh c : text) {
    hash = (hash ^ c) * 1099511628211ull;
  }
  return static_cast<std::size_t>(hash);
}

CompactElements::CompactElements() = default;
CompactElements::~CompactElements() = default;

// Gives equal names one index, which stays valid because `_names` only grows. A null and an empty
// namespace make the same key and so share an index.
std::uint32_t CompactElements::nameIndex(const XMLCh* namespaceURI, const XMLCh* qualifiedName) {
  // The key separates the namespace from the name by a character no XML text holds.
  String key;
  if (namespaceURI) {
    key.assign(namespaceURI);
  }
  key.push_back(static_cast<XMLCh>(0xFFFF));
  key.append(qualifiedName);
  const auto found = _nameIndex.find(key);
  if (found != _nameIndex.end()) {
    return found->second;
  }
  const std::uint32_t index = static_cast<std::uint32_t>(_names.size());
  _names.push_back(Name{namespaceURI ? String(namespaceURI) : String(), String(qualifiedName)});
  _nameIndex.emplace(std::move(key), index);
  return index;
}

std::uint32_t CompactElements::addText(const XMLCh* text, std::size_t length) {
  const std::size_t offset = _text.size();
  // Written as a subtraction so that a huge `length` cannot wrap a sum. It leaves room for the
  // closing zero: at offset 10 the longest text accepted has 4,294,967,284 characters.
  if (length >= std::numeric_limits<std::uint32_t>::max() - offset) {
    throw std::length_error("The texts of a document's kept elements exceed 4,294,967,295 characters.");
  }
  _text.insert(_text.end(), text, text + length);
  _text.push_back(0);
  return static_cast<std::uint32_t>(offset);
}

void CompactElements::startElement(const XMLCh* namespaceURI, const XMLCh* qualifiedName) {
  const std::uint32_t name = nameIndex(namespaceURI, qualifiedName);
  if (_depth == 0) {
    ++_children;
  }
  ++_depth;
  _lastTextContinues = false;
  _codes.push_back(Start);
  _codes.push_back(name);
  // The number of attributes is unknown until they arrive, so its slot starts at 0 and `attribute`
  // raises it in place.
  _countAt = _codes.size();
  _codes.push_back(0);
}

void CompactElements::attribute(const XMLCh* namespaceURI, const XMLCh* qualifiedName, const XMLCh* value) {
  const std::uint32_t name = nameIndex(namespaceURI, qualifiedName);
  const std::uint32_t offset = addText(value, XMLString::stringLen(value));
  _codes.push_back(name);
  _codes.push_back(offset);
  ++_codes[_countAt];
}

void CompactElements::characters(const XMLCh* text, std::size_t length, bool cdata) {
  if (_depth == 0 || length == 0) {
    return; // text between the children
  }
  const Code code = cdata ? CData : Text;
  // The parser can hand one text over in pieces: a piece that follows a text of its kind at once
  // extends it.
  if (_lastTextContinues && _codes[_codes.size() - 2] == code) {
    if (length >= std::numeric_limits<std::uint32_t>::max() - _text.size()) {
      throw std::length_error("The texts of a document's kept elements exceed 4,294,967,295 characters.");
    }
    // The last text ends the array, so dropping its zero and appending lets its offset stand: "ab"
    // plus "cd" becomes "abcd" and one zero.
    _text.pop_back();
    _text.insert(_text.end(), text, text + length);
    _text.push_back(0);
    return;
  }
  const std::uint32_t offset = addText(text, length);
  _codes.push_back(code);
  _codes.push_back(offset);
  _lastTextContinues = true;
}

void CompactElements::endElement() {
  // Keeps ends paired with starts, on which the `path` of `forEachAttribute` and the recursion of
  // `make` rely.
  if (_depth == 0) {
    throw std::logic_error("An element ends that did not start.");
  }
  --_depth;
  _codes.push_back(End);
  _lastTextContinues = false;
}

const XMLCh* CompactElements::namespaceOf(std::uint32_t name) const {
  const String& uri = _names[name].namespaceURI;
  return uri.empty() ? nullptr : uri.c_str();
}

std::size_t CompactElements::make(std::size_t at, DOMElement* parent) const {
  DOMDocument* const document = parent->getOwnerDocument();
  const std::uint32_t name = _codes[at + 1];
  const std::uint32_t count = _codes[at + 2];
  // Steps over the start's code, name and count; each attribute then takes two codes. With one
  // attribute and no content, a start at 0 has its End at 5 and the answer is 6.
  at += 3;
  DOMElement* const element = document->createElementNS(namespaceOf(name), _names[name].qualifiedName.c_str());
  for (std::uint32_t i = 0; i < count; ++i, at += 2) {
    const std::uint32_t attribute = _codes[at];
    element->setAttributeNS(namespaceOf(attribute), _names[attribute].qualifiedName.c_str(),
                            text(_codes[at + 1]));
  }
  parent->appendChild(element);
  while (at < _codes.size()) {
    switch (_codes[at]) {
    case Start:
      // The nested call consumes everything through the child's own End, so the next End met here
      // closes this element.
      at = make(at, element);
      break;
    case Text:
      element->appendChild(document->createTextNode(text(_codes[at + 1])));
      at += 2;
      break;
    case CData:
      element->appendChild(document->createCDATASection(text(_codes[at + 1])));
      at += 2;
      break;
    default: // End
      return at + 1;
    }
  }
  return at;
}

void CompactElements::forEach(DOMElement* parent, const std::function<void(DOMElement*)>& visit) const {
  if (_children == 0) {
    return;
  }
  std::vector<DOMElement*> ancestors;
  // Collected from `parent` upwards, then copied in reverse so that the outermost comes first; the
  // last copy is that of `parent` and holds the children.
  for (DOMNode* node = parent; node && node->getNodeType() == DOMNode::ELEMENT_NODE;
       node = node->getParentNode()) {
    ancestors.push_back(static_cast<DOMElement*>(node));
  }
  DOMDocument* const original = parent->getOwnerDocument();
  ReleasedDocument scratch;
  DOMElement* holder = nullptr;
  std::size_t made = 0;
  std::size_t at = 0;
  while (at < _codes.size()) {
    if (made % ChildrenPerDocument == 0) {
      scratch.reset(original->getImplementation()->createDocument());
      scratch.document->setDocumentURI(original->getDocumentURI());
      DOMNode* above = scratch.document;
      for (auto ancestor = ancestors.rbegin(); ancestor != ancestors.rend(); ++ancestor) {
        above = above->appendChild(scratch.document->importNode(*ancestor, false));
      }
      holder = static_cast<DOMElement*>(above);
    }
    at = make(at, holder);
    ++made;
    // `holder` has no other child, since each is removed after its visit. `visit` must leave the
    // child in place, or `removeChild` throws.
    DOMElement* const child = static_cast<DOMElement*>(holder->getLastChild());
    visit(child);
    holder->removeChild(child)->release();
  }
}

void CompactElements::forEachAttribute(
    const XMLCh* qualifiedName,
    const std::function<void(const std::vector<const XMLCh*>& path, const XMLCh* value)>& visit) const {
  // Compares each distinct name once, so the walk only looks up a flag. Namespaces are ignored,
  // and a name that no record uses ends the search at once.
  std::vector<bool> wanted(_names.size());
  bool any = false;
  for (std::size_t i = 0; i < _names.size(); ++i) {
    wanted[i] = XMLString::equals(_names[i].qualifiedName.c_str(), qualifiedName);
    any = any || wanted[i];
  }
  if (!any) {
    return;
  }
  std::vector<const XMLCh*> path;
  std::size_t at = 0;
  while (at < _codes.size()) {
    switch (_codes[at]) {
    case Start: {
      path.push_back(_names[_codes[at + 1]].qualifiedName.c_str());
      const std::uint32_t count = _codes[at + 2];
      at += 3;
      for (std::uint32_t i = 0; i < count; ++i, at += 2) {
        if (wanted[_codes[at]]) {
          visit(path, text(_codes[at + 1]));
        }
      }
      break;
    }
    case End:
      path.pop_back();
      ++at;
      break;
    default:
      at += 2;
      break;
    }
  }
}

const CompactElements* CompactElements::of(const DOMNode* node) {
  return node ? static_cast<const CompactElements*>(node->getUserData(UserDataKey)) : nullptr;
}

CompactElements* CompactElements::attach(DOMElement* parent, std::unique_ptr<CompactElements> elements) {
  CompactElements* const kept = elements.release();
  // Replacing user data does not call the handler; the earlier object comes back and is deleted
  // here, and deleting null does nothing.
  void* const previous = parent->setUserData(UserDataKey, kept, &g_deleteWithNode);
  delete static_cast<CompactElements*>(previous);
  return kept;
}

} // namespace util
