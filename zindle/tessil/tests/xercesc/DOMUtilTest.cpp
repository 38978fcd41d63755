/*
 * Checks how DOMUtil finds child elements and reads attributes and element contents as text,
 * numbers or booleans. Each test parses a small document and calls the static functions on its
 * root or on a child fetched from it. Malformed numbers are read leniently, while a null element
 * or a missing attribute raises an exception whose message carries the name asked for, where there
 * is one.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "TestSupport.h"
#include "tessil/ErrorFetchingAttributeException.h"
#include "tessil/ErrorFetchingChildElementException.h"
#include "tessil/ErrorFetchingElementContentsException.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/DOMUtil.h"

namespace {

using util::DOMUtil;
using tessiltest::Document;

xercesc::DOMElement* root(const Document& document) { return document->getDocumentElement(); }

TEST(DOMUtil, FindsChildrenByExactOrLocalName) {
  // The last child has no white space after it.
  const Document document = tessiltest::parseRoot(" <md:model/> <other/><model/>", tessiltest::AllPrefixes);
  struct Case {
    const char* name;
    bool ignorePrefix;
    bool found;
  };
  // The first two rows match the full tag name. "md:other" is not found even with the prefix
  // ignored, because the name asked for is then compared with the local name, "other".
  for (const Case& c : std::vector<Case>{{"md:model", false, true},
                                         {"model", false, true},
                                         {"other", true, true},
                                         {"md:other", true, false},
                                         {"absent", false, false}}) {
    EXPECT_EQ(c.found, DOMUtil::hasChildElementByName(root(document), c.name, c.ignorePrefix)) << c.name;
  }
  // Only <model/> matches exactly, so it is unique although <md:model/> has the same local name.
  // The third argument says whether the child is required: when false, an absent child gives null
  // instead of an exception.
  EXPECT_NE(nullptr, DOMUtil::getUniqueChildElementByName(root(document), "model", false, false));
  EXPECT_EQ(nullptr, DOMUtil::getUniqueChildElementByName(root(document), "absent", false, false));
}

TEST(DOMUtil, ChildLookupFailuresNameTheChild) {
  const Document document = tessiltest::parseRoot("<md:model/><model/>", tessiltest::AllPrefixes);
  // Returns the message of the expected exception, or "no exception" if the call returns, so that
  // a missing throw shows up as a failed comparison.
  auto message = [](auto call) {
    try {
      call();
    } catch (const util::ErrorFetchingChildElementException& e) {
      return std::string(e.what());
    }
    return std::string("no exception");
  };
  EXPECT_EQ("Error fetching child element 'absent'.",
            message([&] { DOMUtil::getUniqueChildElementByName(root(document), "absent", true, false); }));
  // With the prefix ignored both children match.
  EXPECT_EQ("Error fetching child element 'model'.",
            message([&] { DOMUtil::getUniqueChildElementByName(root(document), "model", false, true); }));
  EXPECT_EQ("Error fetching child element 'x'.",
            message([&] { DOMUtil::getUniqueChildElementByName(nullptr, "x", false, false); }));
  // The yes-or-no query throws on a null parent too, rather than answering false.
  EXPECT_EQ("Error fetching child element 'y'.",
            message([&] { DOMUtil::hasChildElementByName(nullptr, "y", false); }));
}

TEST(DOMUtil, AttributeReads) {
  const Document document = tessiltest::parseRoot(
      "<e blank=' 42x' word='x' neg='-1' big='18446744073709551615' t='true' T='True' one='1' lead='abc'/>");
  xercesc::DOMElement* e = DOMUtil::getUniqueChildElementByName(root(document), "e", true, false);
  // Leading blanks are skipped and reading stops at the first character that is not a digit, so "
  // 42x" gives 42. A value with no leading number, such as "x", gives 0 and does not throw.
  EXPECT_EQ(42, DOMUtil::getIntAttribute(e, "blank"));
  EXPECT_EQ(0, DOMUtil::getIntAttribute(e, "word"));
  EXPECT_EQ(-1, DOMUtil::getIntAttribute(e, "neg"));
  // A negative value wraps round modulo 2^32, so -1 becomes 4294967295.
  EXPECT_EQ(4294967295u, DOMUtil::getUnsignedIntAttribute(e, "neg"));
  EXPECT_EQ(42u, DOMUtil::getUnsignedIntAttribute(e, "blank"));
  // The largest unsigned 64-bit value, 2^64 - 1, must come through whole.
  EXPECT_EQ(18446744073709551615ull, DOMUtil::getUnsignedLongLongAttribute(e, "big"));
  // "abc" would be a number in base 16, so the 0 shows that digits are read as decimal.
  EXPECT_EQ(0ull, DOMUtil::getUnsignedLongLongAttribute(e, "lead"));
  EXPECT_TRUE(DOMUtil::getBooleanAttribute(e, "t"));
  // Only the exact lower-case "true" counts; "True", "1" and other words are false without an
  // exception.
  for (const char* name : {"T", "one", "word"}) {
    EXPECT_FALSE(DOMUtil::getBooleanAttribute(e, name)) << name;
  }
  try {
    DOMUtil::getIntAttribute(e, "missing");
    // Reached only if the call above did not throw; FAIL() then ends the test.
    FAIL();
  } catch (const util::ErrorFetchingAttributeException& failure) {
    EXPECT_STREQ("Error fetching attribute 'missing'.", failure.what());
  }
  EXPECT_THROW(DOMUtil::getBooleanAttribute(e, "missing"), util::ErrorFetchingAttributeException);
  EXPECT_THROW(DOMUtil::getUnsignedLongLongAttribute(nullptr, "big"), util::ErrorFetchingAttributeException);
}

TEST(DOMUtil, ContentReads) {
  const Document document =
      tessiltest::parseRoot("<n> 42x</n><w>x</w><t>true</t><empty/><mixed>front<c/>back</mixed>"
                          "<cdata><![CDATA[7]]></cdata><child><c/></child>");
  auto child = [&](const char* name) {
    return DOMUtil::getUniqueChildElementByName(root(document), name, true, false);
  };
  EXPECT_EQ(42, DOMUtil::getIntElementContent(child("n")));
  EXPECT_EQ(0, DOMUtil::getIntElementContent(child("w")));
  EXPECT_EQ(42u, DOMUtil::getUnsignedIntElementContent(child("n")));
  EXPECT_TRUE(DOMUtil::getBooleanElementContent(child("t")));
  // An empty element is a valid value: false, 0 or an empty string, depending on the read.
  EXPECT_FALSE(DOMUtil::getBooleanElementContent(child("empty")));
  EXPECT_EQ(0, DOMUtil::getIntElementContent(child("empty")));
  EXPECT_EQ("", util::XmlString(DOMUtil::getTextElementContent(child("empty"))).toStdString());
  // Reading stops at the first child element, so "back" after <c/> is left out.
  EXPECT_EQ("front", util::XmlString(DOMUtil::getTextElementContent(child("mixed"))).toStdString());
  // A CDATA section counts as text, so its content converts like any other number.
  EXPECT_EQ(7, DOMUtil::getIntElementContent(child("cdata")));

  try {
    DOMUtil::getTextElementContent(nullptr);
    FAIL();
  } catch (const util::ErrorFetchingElementContentsException& e) {
    // With a null element there is no name to report, so the quotes stay empty.
    EXPECT_STREQ("Error fetching element contents ''.", e.what());
  }
  try {
    // Unlike <empty/>, this element has a child but no text before it, and that is an error rather
    // than an empty string.
    DOMUtil::getTextElementContent(child("child"));
    FAIL();
  } catch (const util::ErrorFetchingElementContentsException& e) {
    EXPECT_STREQ("Error fetching element contents 'child'.", e.what());
  }
}

} // namespace
