#ifndef TESSIL_XERCESC_COMPACTELEMENTS_H
#define TESSIL_XERCESC_COMPACTELEMENTS_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
class DOMNode;
XERCES_CPP_NAMESPACE_END

namespace util {

/// The child elements of one element of a loaded document, kept as records of numbers and texts
/// instead of DOM nodes. A large document's many small elements (a diagram's units and edges)
/// take a fraction of the room of their nodes; each child becomes DOM nodes only while it is
/// visited.
///
/// What is kept: elements with their namespaces and attributes (defaulted ones included) and the
/// text inside the children. Text directly between the children, ignorable white space, comments
/// and processing instructions are not kept: nothing that reads such elements looks at them.
///
/// The loader fills it in document order and hands it to the parent element with `attach`; it
/// goes with the parent's document.
class CompactElements {
public:
  CompactElements();
  ~CompactElements();
  CompactElements(const CompactElements&) = delete;
  CompactElements& operator=(const CompactElements&) = delete;

  /// Building, in document order. An element's attributes follow its start. Throws
  /// std::length_error when the texts would exceed 2^32 - 1 characters.
  void startElement(const XMLCh* namespaceURI, const XMLCh* qualifiedName);
  void attribute(const XMLCh* namespaceURI, const XMLCh* qualifiedName, const XMLCh* value);
  void characters(const XMLCh* text, std::size_t length, bool cdata);
  void endElement();

  /// How many children are kept.
  std::size_t size() const { return _children; }

  /// Calls `visit` with each child, in document order, made as DOM nodes (with all its
  /// descendants) in a document of their own. The child sits below copies of `parent` and its
  /// ancestors (without their other children), and its document bears the URI of `parent`'s
  /// document, so messages name the same place as for the original nodes. A child lives until
  /// `visit` returns; what `visit` changes in it is not kept.
  void forEach(XERCES_CPP_NAMESPACE::DOMElement* parent,
               const std::function<void(XERCES_CPP_NAMESPACE::DOMElement*)>& visit) const;

  /// Calls `visit` for every attribute named `qualifiedName` of the children and their
  /// descendants, in document order, without making nodes. `path` holds the tag names from the
  /// child down to the element that bears the attribute.
  void forEachAttribute(const XMLCh* qualifiedName,
                        const std::function<void(const std::vector<const XMLCh*>& path,
                                                 const XMLCh* value)>& visit) const;

  /// The elements kept for `node`, or null.
  static const CompactElements* of(const XERCES_CPP_NAMESPACE::DOMNode* node);
  /// Hands `elements` to `parent`; they are deleted with it (with its document). Answers them.
  static CompactElements* attach(XERCES_CPP_NAMESPACE::DOMElement* parent,
                                 std::unique_ptr<CompactElements> elements);

private:
  enum Code : std::uint32_t { Start, End, Text, CData };
  using String = std::basic_string<XMLCh>;
  struct StringHash {
    std::size_t operator()(const String& text) const;
  };
  struct Name {
    String namespaceURI;
    String qualifiedName;
  };

  std::uint32_t nameIndex(const XMLCh* namespaceURI, const XMLCh* qualifiedName);
  std::uint32_t addText(const XMLCh* text, std::size_t length);
  const XMLCh* text(std::uint32_t offset) const { return _text.data() + offset; }
  const XMLCh* namespaceOf(std::uint32_t name) const;
  /// Makes the element whose start is at `at` with its descendants below `parent`; answers the
  /// position after its end.
  std::size_t make(std::size_t at, XERCES_CPP_NAMESPACE::DOMElement* parent) const;

  std::vector<std::uint32_t> _codes;
  std::vector<XMLCh> _text;
  std::vector<Name> _names;
  std::unordered_map<String, std::uint32_t, StringHash> _nameIndex;
  std::size_t _countAt = 0; // where the attribute count of the element started last is
  std::size_t _depth = 0;
  std::size_t _children = 0;
  bool _lastTextContinues = false; // the last record is a text that a next piece extends
};

} // namespace util

#endif
