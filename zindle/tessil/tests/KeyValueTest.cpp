/*
 * Exercises an ordered tree of string keys and values whose lookups ignore case, along with its
 * XML form, the filters that edit it, and the variable replacement built on it. Tests build trees
 * from flat lists, change them, and turn them back into lists, so order and key spelling are
 * compared as well as values. Such a list shows one level, so nested levels are checked
 * separately. The XML tests read items from parsed or hand-built documents, and some write them
 * out again.
 */
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "TestSupport.h"
#include "tessil/Config.h"
#include "tessil/Configurable.h"
#include "tessil/KeyValue.h"
#include "tessil/KeyValueFilter.h"
#include "tessil/XmlString.h"

namespace {

using util::KeyValue;
// A vector of pairs and not a map, so that a wrong order or a changed key spelling fails the
// comparison.
typedef std::vector<std::pair<std::string, std::string>> Entries;

// Lists the top level in insertion order and leaves out children, so a test that cares about
// nesting must call this again on the child tree.
Entries entriesOf(const KeyValue& tree) {
  Entries entries;
  for (KeyValue::order_iterator it = tree.beginInOrder(); it != tree.endInOrder(); ++it) {
    entries.emplace_back(KeyValue::keyFromIterator(it), KeyValue::valueFromIterator(it));
  }
  return entries;
}

// Entries go in one by one through setValue, so keys differing only in case would end up as one
// entry at the place of the first.
KeyValue treeOf(const Entries& entries) {
  KeyValue tree;
  for (const auto& entry : entries) {
    tree.setValue(entry.first, entry.second);
  }
  return tree;
}

// The element belongs to the document and must not be used after the document is gone.
xercesc::DOMElement* root(const tessiltest::Document& document) { return document->getDocumentElement(); }

TEST(KeyValue, KeysIgnoreCaseAndKeepTheirFirstSpellingAndPlace) {
  KeyValue tree;
  tree.setValue("Path", "/bin");
  tree.setValue("other", "1");
  // The child is added before the value is overwritten, to show that setValue changes the value
  // and leaves the children alone.
  tree.getChildren("Path").setValue("child", "c");
  tree.setValue("PATH", "/usr/bin");
  EXPECT_EQ((Entries{{"Path", "/usr/bin"}, {"other", "1"}}), entriesOf(tree));
  EXPECT_EQ("c", tree.getChildren("path").getValue("child", ""));
  EXPECT_TRUE(tree.isSet("pAtH"));

  // Asking for the children of a missing key creates the key with an empty value, so this call is
  // not a plain read.
  tree.getChildren("new");
  EXPECT_TRUE(tree.isSet("new"));
  EXPECT_EQ((Entries{{"Path", "/usr/bin"}, {"other", "1"}, {"new", ""}}), entriesOf(tree));
  // Unlike getChildren, reading a value with a fallback does not add the key, which the next check
  // confirms.
  EXPECT_EQ("fallback", tree.getValue("absent", "fallback"));
  EXPECT_FALSE(tree.isSet("absent"));
}

TEST(KeyValue, BooleanAndIntegerReads) {
  const KeyValue tree = treeOf({{"On", "On"},
                                {"YES", "YES"},
                                {"True", "True"},
                                {"2", "2"},
                                {"abc", "abc"},
                                {"Off", "Off"},
                                {"no", "no"},
                                {"minus", " -1"},
                                {"empty", ""},
                                {"num", "12abc"},
                                {"neg", " -5"}});
  // On, yes, true and non-zero numbers count as true, even with a leading space as in " -1". Other
  // text, including an empty value, counts as false.
  const std::vector<std::pair<const char*, bool>> booleans = {
      {"On", true},   {"YES", true},  {"True", true}, {"2", true},     {"minus", true},
      {"abc", false}, {"Off", false}, {"no", false},  {"empty", false}};
  for (const auto& entry : booleans) {
    // The default passed in is the opposite of the expected result, so falling back to it would
    // fail. For example, "abc" is read with default true and must still give false.
    EXPECT_EQ(entry.second, tree.getBooleanValue(entry.first, !entry.second)) << entry.first;
  }
  EXPECT_TRUE(tree.getBooleanValue("absent", true));
  EXPECT_FALSE(tree.getBooleanValue("absent", false));

  // Leading digits are enough, so "12abc" gives 12. A value with no number gives 0 and not the
  // default 9, which is kept for absent keys.
  EXPECT_EQ(12, tree.getIntegerValue("num", 9));
  EXPECT_EQ(0, tree.getIntegerValue("abc", 9));
  EXPECT_EQ(-5, tree.getIntegerValue("neg", 9));
  EXPECT_EQ(9, tree.getIntegerValue("absent", 9));

  KeyValue numbers;
  numbers.setIntegerValue("n", -42);
  EXPECT_EQ("-42", numbers.getValue("n", ""));
}

TEST(KeyValue, MergeWithAndWithoutOverwrite) {
  const KeyValue base = treeOf({{"a", "0"}, {"b", "2"}});
  KeyValue kept = base;
  // Without overwriting, the existing a keeps "0" although the other tree offers "1".
  kept.merge(treeOf({{"a", "1"}}), false);
  EXPECT_EQ((Entries{{"a", "0"}, {"b", "2"}}), entriesOf(kept));

  KeyValue overwritten = base;
  // Both trees get a child under a, with different keys, to tell a union of children from a
  // replacement.
  overwritten.getChildren("a").setValue("keep", "k");
  KeyValue other = treeOf({{"A", "1"}, {"c", "3"}});
  other.getChildren("a").setValue("added", "x");
  overwritten.merge(other, true);
  // The key A updates a in place without changing its spelling, and the new key c goes to the end.
  EXPECT_EQ((Entries{{"a", "1"}, {"b", "2"}, {"c", "3"}}), entriesOf(overwritten));
  EXPECT_EQ((Entries{{"keep", "k"}, {"added", "x"}}), entriesOf(overwritten.getChildren("a")));
}

TEST(KeyValue, PrintOnWritesQuotedPairs) {
  KeyValue tree = treeOf({{"k", "v"}, {"x", "y z"}});
  // A child of k must not appear in the output, because printing covers the top level only.
  tree.getChildren("k").setValue("hidden", "1");
  std::ostringstream out;
  out << tree;
  EXPECT_EQ("\"k\"=\"v\"\n\"x\"=\"y z\"\n", out.str());
}

TEST(KeyValue, ResolveVariables) {
  // C and Inner hold references inside their values, to show that inserted text is not resolved a
  // second time.
  const KeyValue tree = treeOf({{"A", "x/y"},
                                {"B", "C:\\dir"},
                                {"C", "p/${D:/}/q"},
                                {"One", "1"},
                                {"Inner", "${One}"},
                                {"with:colon", "wc"}});
  struct Case {
    std::string text;
    std::string expected;
    bool replaced;
  };
  const std::vector<Case> cases = {
      {"${A:\\}", "x\\y", true},
      {"${B:/}", "C:/dir", true},
      {"${C:\\}", "p\\${D:/}\\q", true},
      {"${one}${ONE}", "11", true},
      {"${Inner}", "${One}", true},
      {"a ${absent} b", "a ${absent} b", false},
      {"${absent:}", "${absent}", false},
      {"${absent:mod}", "${absent:mod}", false},
      {"${A:other}", "x/y", true},
      {"${with:colon:}", "wc", true},
      {"keep ${A and rest", "keep ${A and rest", false},
      {"${A} then ${A", "x/y then ${A", true},
      {"no references", "no references", false},
  };
  for (const Case& c : cases) {
    // The old content makes it visible if the result is not written when nothing was replaced.
    std::string result = "stale";
    EXPECT_EQ(c.replaced, tree.resolveVariables(c.text, &result)) << c.text;
    EXPECT_EQ(c.expected, result) << c.text;
    // The result pointer may be null for callers who only want to know whether something would be
    // replaced.
    EXPECT_EQ(c.replaced, tree.resolveVariables(c.text, nullptr)) << c.text;
  }
  std::string value;
  EXPECT_TRUE(tree.resolveVariableName("inner", &value));
  EXPECT_EQ("${One}", value);
  // A failed lookup returns false and leaves the output as it was, so value still holds the text
  // from the previous call.
  EXPECT_FALSE(tree.resolveVariableName("nothing", &value));
  EXPECT_EQ("${One}", value);
}

TEST(KeyValue, ReadsItemsFromXml) {
  const tessiltest::Document document = tessiltest::parseRoot(
      "<kv:item kv:key='Path' kv:value='1'><kv:item kv:key='c' kv:value='child'/></kv:item>"
      "text<other kv:key='x'/><kv:item kv:value='no key'/>"
      "<kv:item kv:key='PATH' kv:value='2'/><kv:item kv:key='last' kv:value='L'/>",
      tessiltest::AllPrefixes);
  const KeyValue tree(root(document));
  // Text and foreign elements are skipped, and an item without a key is stored under the empty
  // key. PATH overwrites the value of Path but takes over its place and spelling, giving 2 at the
  // front.
  EXPECT_EQ((Entries{{"Path", "2"}, {"", "no key"}, {"last", "L"}}), entriesOf(tree));
  // The later item replaced the child tree.
  EXPECT_TRUE(tree.find("path")->second.children().empty());
}

TEST(KeyValue, KeyGivenTwiceTakesTheChildrenOfItsLastItem) {
  const tessiltest::Document document = tessiltest::parseRoot(
      "<kv:item kv:key='k' kv:value='1'><kv:item kv:key='first' kv:value='f'/></kv:item>"
      "<kv:item kv:key='other' kv:value='o'/>"
      "<kv:item kv:key='K' kv:value='2'><kv:item kv:key='second' kv:value='s'/></kv:item>",
      tessiltest::AllPrefixes);
  const KeyValue tree(root(document));
  EXPECT_EQ((Entries{{"k", "2"}, {"other", "o"}}), entriesOf(tree));
  // Only the children of the last item remain. This differs from merge, which joins the children
  // of both sides, and from setValue, which keeps the old ones.
  EXPECT_EQ((Entries{{"second", "s"}}), entriesOf(tree.find("k")->second.children()));
}

// Depth of a tree below `tree`, following the first key of each level.
std::size_t depthOf(const KeyValue& tree) {
  // An empty tree has depth 0. The loop follows pointers into the tree without copying, so the
  // tree must stay alive and unchanged meanwhile.
  std::size_t depth = 0;
  for (const KeyValue* level = &tree; !level->empty();
       level = &KeyValue::childrenFromIterator(level->beginInOrder())) {
    ++depth;
  }
  return depth;
}

// A document nests as deep as it likes; reading, copying, merging, writing
// and destroying such a tree must not use the call stack per level.
TEST(KeyValue, HundredThousandLevelsAreReadCopiedMergedWrittenAndDestroyed) {
  constexpr std::size_t Levels = 100000;
  // Built with the DOM calls, innermost first so that each link is made on a
  // detached element: the parser's own namespace lookups take time per level.
  util::XmlSerializer serializer;
  const tessiltest::Document document(
      serializer.getDOMImplementation()->createDocument(nullptr, u"root", nullptr));
  xercesc::DOMElement* inner = nullptr;
  // The test happens before the decrement, so i runs from 99999 down to 0 without wrapping. The
  // innermost item therefore gets 99999 and the outermost 0.
  for (std::size_t i = Levels; i-- > 0;) {
    // These elements are created without a namespace, so the reader must recognise them by the
    // prefixed name alone.
    xercesc::DOMElement* item = document->createElement(u"kv:item");
    item->setAttribute(u"kv:key", u"k");
    item->setAttribute(u"kv:value", util::XmlString(std::to_string(i)));
    if (inner) {
      item->appendChild(inner);
    }
    inner = item;
  }
  root(document)->appendChild(inner);

  // Held by pointer so that the tree can be destroyed at a chosen point, before the written
  // document is read back.
  std::unique_ptr<KeyValue> read(new KeyValue(root(document)));
  EXPECT_EQ(Levels, depthOf(*read));
  // Walks down to the last level that has an entry; its value must be the one given to the
  // innermost item, 99999.
  const KeyValue* deepest = read.get();
  while (!KeyValue::childrenFromIterator(deepest->beginInOrder()).empty()) {
    deepest = &KeyValue::childrenFromIterator(deepest->beginInOrder());
  }
  EXPECT_EQ(std::to_string(Levels - 1), deepest->getValue("k", ""));

  KeyValue copy(*read);
  EXPECT_EQ(Levels, depthOf(copy));
  KeyValue assigned;
  assigned = copy;
  EXPECT_EQ(Levels, depthOf(assigned));
  // Assigning a subtree to the tree that holds it.
  assigned = KeyValue::childrenFromIterator(assigned.beginInOrder());
  // The source of that assignment lived inside its target, so its content has to be secured before
  // the old tree is released. One level is gone afterwards.
  EXPECT_EQ(Levels - 1, depthOf(assigned));
  KeyValue merged;
  merged.merge(*read, true);
  EXPECT_EQ(Levels, depthOf(merged));

  tessiltest::Document written(serializer.getDOMImplementation()->createDocument(nullptr, u"root", nullptr));
  read->toXml(root(written));
  read.reset();
  EXPECT_EQ(Levels, depthOf(KeyValue(root(written))));
}

TEST(KeyValue, XmlRoundTripKeepsNestingAndOrder) {
  KeyValue tree = treeOf({{"z", "1"}, {"a", "2"}, {"m", ""}});
  // This reference points into the tree, so the entries added through it become part of what is
  // written and compared later.
  KeyValue& nested = tree.getChildren("a");
  nested.setValue("y", "ya");
  // Quotes, an ampersand, angle brackets and a two-byte UTF-8 character must come back unchanged
  // after escaping and parsing.
  nested.setValue("b", "\"quoted\" & <angled> \xC3\xA4");
  nested.getChildren("y").setValue("deep", "d");

  util::XmlSerializer serializer;
  tessiltest::Document document(serializer.getDOMImplementation()->createDocument(nullptr, u"root", nullptr));
  // The kv and xsi prefixes are declared on the root by hand, since the document was created
  // through DOM calls and the saved text is parsed again with those prefixes.
  root(document)->setAttributeNS(u"http://www.w3.org/2000/xmlns/", u"xmlns:kv", u"urn:test:keyvalue");
  root(document)->setAttributeNS(u"http://www.w3.org/2000/xmlns/", u"xmlns:xsi",
                                 u"http://www.w3.org/2001/XMLSchema-instance");
  root(document)->setAttributeNS(u"http://www.w3.org/2001/XMLSchema-instance",
                                 u"xsi:noNamespaceSchemaLocation", u"lax.xsd");
  tree.toXml(root(document));
  const tyk::core::memory::ByteArray bytes = serializer.saveToMem(document.get());
  const tessiltest::Document loaded(serializer.loadFromMem(bytes, true, "roundtrip.xml"));

  // Not const, because this tree is moved from further down.
  KeyValue read(root(loaded));
  EXPECT_EQ(entriesOf(tree), entriesOf(read));
  const KeyValue& readNested = read.find("a")->second.children();
  EXPECT_EQ(entriesOf(nested), entriesOf(readNested));
  EXPECT_EQ((Entries{{"deep", "d"}}), entriesOf(readNested.find("y")->second.children()));

  const KeyValue copy(read);
  EXPECT_EQ(entriesOf(nested), entriesOf(copy.find("a")->second.children()));
  KeyValue moved;
  moved = std::move(read);
  // The source must still hold its entries after the move, so moving from a tree does not empty
  // it.
  EXPECT_EQ(entriesOf(tree), entriesOf(read));
  EXPECT_EQ(entriesOf(tree), entriesOf(moved));
}

TEST(KeyValueFilter, Operations) {
  struct Case {
    const char* name;
    util::KeyValueFilter filter;
    Entries expected;
  };
  const Entries start = {{"PATH", "/bin"}, {"CC", "cc"}, {"HOME", "/root"}};
  // Builds a filter inside the table: the filter calls act on an existing object, so a small
  // function records them in order and returns the finished filter.
  auto make = [](auto build) {
    util::KeyValueFilter filter;
    build(filter);
    return filter;
  };
  // Operations take effect in the order they were recorded, and names ignore case. An include
  // brings back an excluded entry with its old value, but adds nothing for a name the tree never
  // had. Only a lone * matches everything; P* is taken literally. Append puts the separator
  // between values, so /bin becomes /bin:/x and then /bin:/x:/y, while an absent LIB becomes just
  // y.
  const std::vector<Case> cases = {
      {"empty", util::KeyValueFilter(), start},
      {"exclude all", make([](util::KeyValueFilter& f) { f.exclude("*"); }), {}},
      {"keep only PATH",
       make([](util::KeyValueFilter& f) {
         f.exclude("*");
         f.include("path");
       }),
       {{"PATH", "/bin"}}},
      {"include absent",
       make([](util::KeyValueFilter& f) {
         f.exclude("*");
         f.include("NOPE");
       }),
       {}},
      {"set after exclude",
       make([](util::KeyValueFilter& f) {
         f.exclude("*");
         f.set("CC", "gcc");
       }),
       {{"CC", "gcc"}}},
      {"set then exclude",
       make([](util::KeyValueFilter& f) {
         f.set("NEW", "n");
         f.exclude("new");
         f.exclude("CC");
       }),
       {{"PATH", "/bin"}, {"HOME", "/root"}}},
      {"include then exclude again",
       make([](util::KeyValueFilter& f) {
         f.exclude("*");
         f.include("path");
         f.exclude("Path");
       }),
       {}},
      {"pattern is literal", make([](util::KeyValueFilter& f) { f.exclude("P*"); }), start},
      {"append twice",
       make([](util::KeyValueFilter& f) {
         f.append("PATH", "/x", ":");
         f.append("path", "/y", ":");
       }),
       {{"PATH", "/bin:/x:/y"}, {"CC", "cc"}, {"HOME", "/root"}}},
      {"append absent",
       make([](util::KeyValueFilter& f) { f.append("LIB", "y", ";"); }),
       {{"PATH", "/bin"}, {"CC", "cc"}, {"HOME", "/root"}, {"LIB", "y"}}},
  };
  for (const Case& c : cases) {
    // The filter changes the tree in place, so each case starts from a new one.
    KeyValue tree = treeOf(start);
    tree.applyFilter(c.filter, true);
    EXPECT_EQ(c.expected, entriesOf(tree)) << c.name;
  }
}

TEST(KeyValueFilter, KeptEntriesKeepChildrenAndSetDropsThem) {
  KeyValue tree = treeOf({{"PATH", "/bin"}, {"CC", "cc"}});
  tree.getChildren("PATH").setValue("c", "1");
  tree.getChildren("CC").setValue("c", "1");
  util::KeyValueFilter filter;
  filter.exclude("*");
  filter.include("PATH");
  filter.set("cc", "gcc");
  filter.applyTo(&tree);
  // CC was excluded and then set as cc, yet it returns at its old place with its old spelling.
  EXPECT_EQ((Entries{{"PATH", "/bin"}, {"CC", "gcc"}}), entriesOf(tree));
  EXPECT_EQ(1u, tree.getChildren("PATH").size());
  // Setting through a filter discards the children, whereas setValue on the tree itself keeps
  // them.
  EXPECT_TRUE(tree.getChildren("CC").empty());
}

TEST(KeyValueFilter, ReadsOperationsFromXml) {
  const tessiltest::Document document = tessiltest::parseRoot(
      "<env:exclude env:filter='*'/><env:include env:filter='X'/><other/>"
      "<env:append env:variable='X' env:value='y'/><env:set env:variable='S' env:value='s'/>",
      tessiltest::AllPrefixes);
  const util::KeyValueFilter filter(root(document));
  KeyValue tree = treeOf({{"X", "x"}, {"Z", "z"}});
  filter.applyTo(&tree);
  // The append element names no separator, so a semicolon is used and x becomes x;y. Z stays
  // excluded, and the unrelated element has no effect.
  EXPECT_EQ((Entries{{"X", "x;y"}, {"S", "s"}}), entriesOf(tree));
}

TEST(Config, LaterDefaultTakesTheFirstPlace) {
  const tessiltest::Document document =
      tessiltest::parseRoot("<cfg:variable cfg:name='a' cfg:default='1' cfg:doc='first'/><cfg:variable "
                          "cfg:name='b' cfg:default='2'/>"
                          "<cfg:variable cfg:name='A' cfg:default='3'/>",
                          tessiltest::AllPrefixes);
  const util::Config config(root(document));
  // The third variable, A, replaces the default of a but keeps the first spelling and position.
  EXPECT_EQ((Entries{{"a", "3"}, {"b", "2"}}), entriesOf(config));
  std::string result;
  EXPECT_TRUE(config.resolveVariables("${b}${a}", &result));
  EXPECT_EQ("23", result);
}

TEST(Configurable, ResolvesTextsStringsAndPaths) {
  util::Configurable object;
  // Before a configuration is set, references are left in the text unchanged.
  EXPECT_EQ("${X}/a", object.resolveVariables(std::string("${X}/a")));
  util::Config config;
  config.setValue("ROOT", "/opt/r");
  object.setConfig(config);
  // A known name is replaced in any case, while a reference to an unknown one stays readable in
  // the result.
  EXPECT_EQ("/opt/r/lib ${MISSING}", object.resolveVariables(std::string("${root}/lib ${MISSING}")));
  EXPECT_EQ("plain", object.resolveVariables(std::string("plain")));
  EXPECT_EQ("/opt/r/x", object.resolveVariables(util::XmlString("${ROOT}/x")).toStdString());
  EXPECT_EQ(boost::filesystem::path("/opt/r/y"),
            object.resolveVariables(boost::filesystem::path("${ROOT}/y")));
}

} // namespace
