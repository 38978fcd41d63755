/*
 * Checks that child elements which XmlSerializer keeps in CompactElements, instead of as DOM
 * nodes, read the same as ordinary nodes. The tests build a document as a string, load it with or
 * without "c:list" named as a compact parent, and compare the results as dump strings. A list
 * loaded compactly has no DOM children, and its items are reached through CompactElements::of()
 * and then forEach() or forEachAttribute(). Further tests cover what a visitor may see and change,
 * order over many children, release of kept children, and that the setting belongs to one
 * serializer.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "TestSupport.h"
#include "tessil/ErrorLoadingXmlFileException.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/CompactElements.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

using tessiltest::Document;
using util::CompactElements;
using util::XmlString;
using xercesc::DOMElement;
using xercesc::DOMNode;

// A null string becomes "(null)", so that a dump tells a missing namespace or value from an empty
// one.
std::string text(const XMLCh* value) { return value ? XmlString(value).toStdString() : std::string("(null)"); }

// A document of the compact test schema whose root holds `body`.
std::string compactDocument(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<c:doc xmlns:c=\"urn:test:compact\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:schemaLocation=\"urn:test:compact compact.xsd\">\n" +
         body + "</c:doc>";
}

// An empty compactParents gives the plain document that the compact one is compared with. A
// document that does not load makes this throw, which one test relies on.
Document load(const std::string& document, const std::vector<std::string>& compactParents) {
  util::XmlSerializer serializer;
  serializer.setCompactChildrenOf(compactParents);
  return Document(serializer.loadFromMem(document, true, "compact.xml"));
}

// An element with everything a reader can see of it: names, namespaces, attributes (in the order
// the DOM keeps them), and its children, text included; comments and processing instructions aside.
std::string dump(const DOMNode* node) {
  // Works by recursion. An element writes its tag, namespace and attributes, then its children,
  // and closes with a nameless "</>". For example, <c:em>two</c:em> becomes "<c:em
  // {urn:test:compact}>two</>".
  switch (node->getNodeType()) {
  case DOMNode::ELEMENT_NODE: {
    const DOMElement* element = static_cast<const DOMElement*>(node);
    std::string out = "<" + text(element->getTagName()) + " {" + text(element->getNamespaceURI()) + "}";
    const xercesc::DOMNamedNodeMap* attributes = element->getAttributes();
    for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
      const DOMNode* attribute = attributes->item(i);
      out += " " + text(attribute->getNodeName()) + "{" + text(attribute->getNamespaceURI()) + "}=\"" +
             text(attribute->getNodeValue()) + "\"";
    }
    out += ">";
    for (const DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
      out += dump(child);
    }
    return out + "</>";
  }
  case DOMNode::TEXT_NODE:
    return text(node->getNodeValue());
  // CDATA is marked so that a section turned into plain text would show as a difference.
  case DOMNode::CDATA_SECTION_NODE:
    return "[CDATA:" + text(node->getNodeValue()) + "]";
  // Node types not handled above add nothing, so a comment or processing instruction does not
  // affect the comparison, though the text on both sides of it still does.
  default:
    return std::string();
  }
}

// The element children of `parent` as dumps, those kept compactly included.
std::vector<std::string> childDumps(DOMElement* parent) {
  std::vector<std::string> dumps;
  // of() gives null for an element without kept children, so the same function serves plain and
  // compact lists: one takes its dumps from the loop below, the other from this visit.
  if (const CompactElements* kept = CompactElements::of(parent)) {
    kept->forEach(parent, [&](DOMElement* child) { dumps.push_back(dump(child)); });
  }
  for (DOMElement* child = parent->getFirstElementChild(); child; child = child->getNextElementSibling()) {
    dumps.push_back(dump(child));
  }
  return dumps;
}

// Compares the full tag name, prefix included, so c:end is passed over. The lists come back in
// document order, which the tests use to index them.
std::vector<DOMElement*> lists(const Document& document) {
  std::vector<DOMElement*> found;
  for (DOMElement* child = document->getDocumentElement()->getFirstElementChild(); child;
       child = child->getNextElementSibling()) {
    if (XmlString("c:list") == child->getTagName()) {
      found.push_back(child);
    }
  }
  return found;
}

const std::string Items =
    "<c:list c:name=\"first\">\n"
    "  <c:item c:id=\"a\"/>\n"
    "  <!-- a comment between the items -->\n"
    "  <c:item c:id=\"b\" c:kind=\"odd\" xmlns:o=\"urn:test:other\" o:extra=\"x &amp; y\">"
    "<c:part c:id=\"b1\">one <c:em>two</c:em> three &lt;&#x4E2D;&gt;<![CDATA[ <raw> ]]>tail</c:part>"
    "<?note kept out?><c:part/></c:item>\n"
    "</c:list>\n"
    "<c:list/>\n"
    "<c:list c:name=\"third\"><c:item c:id=\"c\"><c:part c:id=\"c1\"/></c:item></c:list>\n"
    "<c:end/>\n";

TEST(CompactElementsTest, KeptChildrenVisitAsTheFullOnes) {
  const Document plain = load(compactDocument(Items), {});
  const Document compact = load(compactDocument(Items), {"c:list"});
  const std::vector<DOMElement*> plainLists = lists(plain);
  const std::vector<DOMElement*> compactLists = lists(compact);
  ASSERT_EQ(3u, plainLists.size());
  ASSERT_EQ(3u, compactLists.size());
  // The sizes of the lists in Items: two items in the first, none in the empty <c:list/>, one in
  // the third. Even the empty list is expected to have a CompactElements, with size 0.
  const std::size_t counts[] = {2, 0, 1};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(CompactElements::of(plainLists[i])) << i;
    // An ASSERT, because the next line dereferences the result.
    ASSERT_TRUE(CompactElements::of(compactLists[i])) << i;
    EXPECT_EQ(counts[i], CompactElements::of(compactLists[i])->size()) << i;
    EXPECT_FALSE(compactLists[i]->getFirstChild()) << "list " << i << " holds no nodes";
    // Cuts each dump before its first '>', which leaves the opening tag with its attributes. The
    // whole dumps would differ, since dump() follows DOM children and the compact list has none.
    EXPECT_EQ(dump(plainLists[i]).substr(0, dump(plainLists[i]).find('>')),
              dump(compactLists[i]).substr(0, dump(compactLists[i]).find('>')))
        << "the list keeps its own attributes";
    EXPECT_EQ(childDumps(plainLists[i]), childDumps(compactLists[i])) << i;
  }
  const std::vector<std::string> second = childDumps(compactLists[0]);
  ASSERT_EQ(2u, second.size());
  // The parser names a defaulted attribute without its prefix; kept, it is named alike.
  EXPECT_NE(std::string::npos, second[0].find(" kind{urn:test:compact}=\"plain\"")) << second[0];
  // Covers the content in one string: a nested element, the entities &lt; and &gt; as plain
  // characters, &#x4E2D; as its three UTF-8 bytes, and the CDATA section still apart from the text
  // after it.
  EXPECT_NE(std::string::npos, second[1].find("one <c:em {urn:test:compact}>two</> three <\xE4\xB8\xAD>"
                                              "[CDATA: <raw> ]tail"))
      << second[1];
  EXPECT_NE(std::string::npos, second[1].find("o:extra{urn:test:other}=\"x & y\"")) << second[1];
  EXPECT_TRUE(XmlString("c:end") == compact->getDocumentElement()->getLastElementChild()->getTagName())
      << "the elements after the lists are nodes as before";
}

TEST(CompactElementsTest, AVisitedChildSitsWhereTheOriginalDoes) {
  const Document compact = load(compactDocument(Items), {"c:list"});
  DOMElement* const list = lists(compact).front();
  int visited = 0;
  CompactElements::of(list)->forEach(list, [&](DOMElement* item) {
    ++visited;
    EXPECT_EQ(text(compact->getDocumentURI()), text(item->getOwnerDocument()->getDocumentURI()));
    // The first item has no element children, so the item itself is located; the second is located
    // through its c:part. Both paths must start with the same ancestors.
    const tessil::Log::LogMessageFileDescriptor place = tessil::Log::logFile(item->getFirstElementChild()
                                                                                  ? item->getFirstElementChild()
                                                                                  : item);
    // Position 0 means the path begins at the root and runs through the list, as it would for a
    // node in the loaded document.
    EXPECT_EQ(0u, place.elementPath.find("c:doc -> c:list -> c:item")) << place.elementPath;
    EXPECT_EQ(std::string("first"), text(static_cast<DOMElement*>(item->getParentNode())->getAttribute(
                                        XmlString("c:name"))));
    // Changed during the visit only to show, in the second visit below, that the kept data stays
    // as loaded.
    item->setAttribute(XmlString("c:id"), XmlString("changed"));
  });
  EXPECT_EQ(2, visited);
  std::vector<std::string> ids;
  CompactElements::of(list)->forEach(
      list, [&](DOMElement* item) { ids.push_back(text(item->getAttribute(XmlString("c:id")))); });
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), ids) << "a visit's changes are not kept";
}

TEST(CompactElementsTest, AttributesAreFoundWithoutNodes) {
  const Document compact = load(compactDocument(Items), {"c:list"});
  std::vector<std::string> found;
  for (DOMElement* list : lists(compact)) {
    // The path holds the tag names from the kept child down to the element with the attribute.
    // Joined with slashes and followed by the value, the c:part inside item b gives
    // "c:item/c:part/b1".
    CompactElements::of(list)->forEachAttribute(
        XmlString("c:id"), [&](const std::vector<const XMLCh*>& path, const XMLCh* value) {
          std::string names;
          for (const XMLCh* name : path) {
            names += text(name) + "/";
          }
          found.push_back(names + text(value));
        });
  }
  // Results follow document order, an element before its descendants. The second c:part of item b
  // has no c:id and therefore gives no entry.
  EXPECT_EQ((std::vector<std::string>{"c:item/a", "c:item/b", "c:item/c:part/b1", "c:item/c", "c:item/c:part/c1"}),
            found);
  // A name that occurs nowhere must lead to no call at all, rather than a call with a null value.
  std::size_t none = 0;
  CompactElements::of(lists(compact).front())
      ->forEachAttribute(XmlString("c:missing"), [&](const std::vector<const XMLCh*>&, const XMLCh*) { ++none; });
  EXPECT_EQ(0u, none);
}

TEST(CompactElementsTest, ManyChildrenKeepTheirOrderAcrossDocuments) {
  // More children than one document of made nodes serves.
  std::string body = "<c:list>";
  const int count = 2500;
  for (int i = 0; i < count; ++i) {
    // The id is the position and the text is seven times it, so item 3 holds "21". A child that is
    // out of order or paired with another's content then fails one of the two checks.
    body += "<c:item c:id=\"" + std::to_string(i) + "\"><c:part>" + std::to_string(i * 7) + "</c:part></c:item>";
  }
  body += "</c:list>";
  const Document compact = load(compactDocument(body), {"c:list"});
  DOMElement* const list = lists(compact).front();
  ASSERT_EQ(static_cast<std::size_t>(count), CompactElements::of(list)->size());
  int next = 0;
  CompactElements::of(list)->forEach(list, [&](DOMElement* item) {
    EXPECT_EQ(std::to_string(next), text(item->getAttribute(XmlString("c:id"))));
    EXPECT_EQ(std::to_string(next * 7), text(item->getFirstElementChild()->getTextContent()));
    ++next;
  });
  // Without this total, a visit that stopped early would pass, since the checks inside run only
  // for children that are visited.
  EXPECT_EQ(count, next);
}

TEST(CompactElementsTest, KeptChildrenGoWithTheirNodeOrDocument) {
  // The address sanitizer's leak check sees what stays behind.
  {
    const Document compact = load(compactDocument(Items), {"c:list"});
    DOMElement* const list = lists(compact).front();
    // removeChild() hands the node back and release() frees it while the document is still alive.
    // The two remaining lists go later, with the document, at the end of this block.
    compact->getDocumentElement()->removeChild(list)->release();
    EXPECT_EQ(2u, lists(compact).size());
  }
  // A document that fails after a kept list is released with it.
  EXPECT_THROW(load(compactDocument(Items + "<c:unknown/>"), {"c:list"}), util::ErrorLoadingXmlFileException);
  // A long text in pieces: the parser hands it over in parts, which make one text again.
  const std::string longText(200000, 'x');
  const Document compact =
      load(compactDocument("<c:list><c:item><c:part>" + longText + "&amp;" + longText + "</c:part></c:item></c:list>"),
           {"c:list"});
  DOMElement* const list = lists(compact).front();
  CompactElements::of(list)->forEach(list, [&](DOMElement* item) {
    const DOMNode* part = item->getFirstElementChild();
    // Needed before the comparison below: with no children, the first and last child would both be
    // null and so equal.
    ASSERT_TRUE(part->getFirstChild());
    EXPECT_EQ(part->getFirstChild(), part->getLastChild()) << "one text node";
    EXPECT_EQ(longText + "&" + longText, text(part->getTextContent()));
  });
}

TEST(CompactElementsTest, TheNextLoadOfAnotherSerializerKeepsNodes) {
  // Stays alive through the test, so the second load runs while a compact document exists.
  const Document compact = load(compactDocument(Items), {"c:list"});
  // Never given compact parents, so c:list must load with ordinary children here.
  util::XmlSerializer other;
  const Document plain(other.loadFromMem(compactDocument(Items), true, "compact.xml"));
  for (DOMElement* list : lists(plain)) {
    EXPECT_FALSE(CompactElements::of(list));
  }
  EXPECT_TRUE(lists(plain).front()->getFirstElementChild());
}

} // namespace
