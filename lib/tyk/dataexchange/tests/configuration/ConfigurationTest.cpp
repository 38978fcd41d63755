/*
 * Tests the table of named, typed items: its operations, its XML form and the check that runs
 * ahead of parsing. A QSignalSpy counts the changed signal, since other parts react to it and a
 * missing or extra one matters as much as a wrong result. Loading is tested with good, faulty and
 * hostile texts, and the tests state what the table holds after a failure too. The refusal cases
 * run as one parameterized test that checks refusalBeforeParsing and load against each other.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "../TestSupport.h"
#include "tyk/dataexchange/configuration/Configuration.h"
#include "tyk/dataexchange/configuration/ConfigurationLocker.h"

using namespace tyk::dataexchange;
using configuration::Configuration;
using configuration::ConfigurationLocker;
using tyk::core::variant::Variant;

namespace {
// The lists compared below are in name order, whatever the order of adding.
QStringList names(const Configuration& table) { return table.itemContainer().keys(); }

// The spy's count runs through the whole test: two additions give 2, the rename 3, the type change
// 4 and the removal 5. Calls that fail, setData and a rename to the same name leave it as it was.
TEST(ConfigurationTest, OperationsAndWhenTheyTellOfAChange) {
  Configuration table;
  QSignalSpy changed(&table, &Configuration::changed);
  EXPECT_TRUE(table.isEmpty());

  EXPECT_TRUE(table.addItem("b", U32));
  EXPECT_FALSE(table.addItem("b", I32));
  EXPECT_FALSE(table.addItem("", U32));
  EXPECT_FALSE(table.addItem("n", NOTYPE));
  // The item is of type STRING but carries an int. Name and type are taken over, the value is not.
  EXPECT_TRUE(table.addItem(configuration::Item("a", STRING, Variant::fromInt(3))));
  EXPECT_EQ(2, changed.count());
  EXPECT_TRUE(table.data("a").isEmpty()) << "the item's value is not taken";
  EXPECT_FALSE(table.isEmpty());

  // The int is stored in a STRING item as it is and reads back as 4; setData does not refuse it
  // for its type.
  EXPECT_TRUE(table.setData("a", Variant::fromInt(4)));
  EXPECT_FALSE(table.setData("zz", Variant::fromInt(4)));
  EXPECT_EQ(4, table.data("a").toInt());
  EXPECT_TRUE(table.data("zz").isEmpty());
  EXPECT_EQ(2, changed.count());

  EXPECT_FALSE(table.removeItem("zz"));
  // Renaming an item to its own name succeeds but changes nothing, so no signal follows.
  EXPECT_TRUE(table.renameItem("a", "a"));
  EXPECT_FALSE(table.renameItem("a", "b"));
  EXPECT_FALSE(table.renameItem("zz", "y"));
  EXPECT_EQ(2, changed.count());
  EXPECT_TRUE(table.renameItem("a", "c"));
  EXPECT_EQ(3, changed.count());
  EXPECT_EQ(QStringList({"b", "c"}), names(table));
  // The name stands both in the key and in the item itself, and a rename has to change both.
  EXPECT_EQ("c", table.itemContainer().value("c").name);
  EXPECT_EQ(4, table.data("c").toInt()) << "the value moves with the item";

  EXPECT_FALSE(table.changeType("c", NOTYPE));
  EXPECT_FALSE(table.changeType("zz", U32));
  EXPECT_TRUE(table.changeType("c", FLOAT32));
  EXPECT_EQ(FLOAT32, table.type("c"));
  EXPECT_EQ(NOTYPE, table.type("zz"));
  EXPECT_EQ(4, changed.count());

  EXPECT_TRUE(table.removeItem("c"));
  EXPECT_EQ(5, changed.count());

  Configuration other;
  other = table;
  EXPECT_EQ(names(table), names(other));
  QSignalSpy otherChanged(&other, &Configuration::changed);
  // The contents are already equal here, and the signal still comes.
  other = table;
  EXPECT_EQ(1, otherChanged.count()) << "assignment always tells of a change";

  const Configuration copy(table);
  EXPECT_EQ(names(table), names(copy));
  EXPECT_EQ(nullptr, copy.parent());
}

TEST(ConfigurationTest, LockerLetsTheHolderCallTheTable) {
  Configuration table;
  table.addItem("x", I32);
  // The calls below come from the thread that holds the locker, so they must go through instead of
  // waiting for it.
  ConfigurationLocker locker(table);
  EXPECT_TRUE(table.contains("x"));
  EXPECT_TRUE(table.setData("x", Variant::fromInt(1)));
  EXPECT_EQ(I32, table.type("x"));
}

TEST(ConfigurationTest, SaveWritesNameOrderWithOneSpaceIndent) {
  Configuration table;
  EXPECT_EQ(QByteArray("<configuration/>\n"), table.save());
  table.addItem("zeta", FLOATARRAY);
  table.addItem("Alpha", U32);
  table.addItem("beta", BYTEARRAY);
  const QByteArray text = table.save();
  const QList<QByteArray> lines = text.split('\n');
  // Six pieces for five lines: the root's two tags, three items, and the empty piece after the
  // last line break.
  ASSERT_EQ(6, lines.size()) << text.constData();
  EXPECT_EQ("<configuration>", lines[0]);
  const char* expected[] = {"Alpha", "beta", "zeta"};
  const char* types[] = {"U32", "BYTEARRAY", "FLOATARRAY"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(lines[i + 1].startsWith(" <item ")) << lines[i + 1].constData();
    // Name and type are looked for separately, so the order of the attributes is left open.
    EXPECT_TRUE(lines[i + 1].contains(QByteArray("name=\"") + expected[i] + "\""));
    EXPECT_TRUE(lines[i + 1].contains(QByteArray("type=\"") + types[i] + "\""));
  }
  EXPECT_EQ("</configuration>", lines[4]);
  EXPECT_FALSE(text.contains("<?xml"));
}

TEST(ConfigurationTest, LoadCases) {
  // Each case gives the text, the result of load and the names left in the table. An element's own
  // name serves when there is no name attribute, as with speed; comments and stray text are
  // skipped. An unknown type, a repeated or empty name, a missing type or another root makes load
  // fail.
  const struct {
    const char* text;
    bool ok;
    QStringList names;
  } cases[] = {
      {"<configuration><item name=\"b\" type=\"U32\"/><item name=\"a\" type=\"I32\"/></configuration>",
       true,
       {"a", "b"}},
      {"<configuration><item name=\"a\" type=\"U32\"/><!-- c --><item name=\"b\" type=\"STRING\"/>"
       "</configuration>",
       true,
       {"a", "b"}},
      {"<configuration><speed type=\"I32\"/></configuration>", true, {"speed"}},
      {"<configuration>text<item name=\"a\" type=\"U32\"/></configuration>", true, {"a"}},
      {"<configuration><item name=\"a\" type=\"U32\"/><item name=\"b\" type=\"FLOAT\"/>"
       "<item name=\"c\" type=\"U32\"/></configuration>",
       false,
       {"a"}},
      {"<configuration><item name=\"a\" type=\"U32\"/><item name=\"a\" type=\"I32\"/></configuration>",
       false,
       {"a"}},
      {"<configuration><item name=\"\" type=\"U32\"/></configuration>", false, {}},
      {"<configuration><item name=\"a\"/></configuration>", false, {}},
      {"<config><item name=\"a\" type=\"U32\"/></config>", false, {}},
      {"<configuration><item", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    Configuration table;
    // This item must be gone in each case: load replaces the contents, even when it fails.
    table.addItem("old", U32);
    QSignalSpy changed(&table, &Configuration::changed);
    EXPECT_EQ(c.ok, table.load(c.text)) << c.text;
    // A failing load keeps the items read before the fault: with b of the unknown type FLOAT, a
    // stays and c is not reached.
    EXPECT_EQ(c.names, names(table)) << c.text;
    // The signal comes on success alone, although a failed load has changed the contents as well.
    EXPECT_EQ(c.ok ? 1 : 0, changed.count()) << c.text;
  }
}

TEST(ConfigurationTest, SaveAfterLoadGivesNameOrder) {
  Configuration table;
  // Neither the order of the items, z, m, a, nor that of the attributes matters to load; save then
  // writes a, m, z.
  ASSERT_TRUE(table.load("<configuration><item type=\"U32\" name=\"z\"/><item name=\"m\" "
                         "type=\"STRING\"/><item name=\"a\" type=\"FLOAT32\"/></configuration>"));
  Configuration again;
  ASSERT_TRUE(again.load(table.save()));
  EXPECT_EQ(QStringList({"a", "m", "z"}), names(again));
  EXPECT_EQ(STRING, again.type("m"));
}

/// A form whose only item holds elements nested to the given total depth
/// (the root and the item count), each with the given attributes.
QByteArray nestedForm(int depth, const QByteArray& attributes = QByteArray()) {
  // The root and the item are two of the levels, so a depth of 5 needs 3 nested elements.
  const int inner = depth - 2;
  return "<configuration><item name=\"a\" type=\"U32\">" + ("<e" + attributes + ">").repeated(inner) +
         QByteArray("</e>").repeated(inner) + "</item></configuration>";
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct RefusalCase {
  const char* name;
  QByteArray text;
  bool refused;
};

// Lets gtest print a case by its name; without it a failure would show the object's raw bytes.
std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.name; }

class ConfigurationRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ConfigurationRefusalTest, RefusedBeforeParsingOnlyWhenTooDeepOrWithADoctype) {
  const RefusalCase& c = GetParam();
  // refusalBeforeParsing returns the reason as text, and an empty text means that parsing may go
  // ahead.
  EXPECT_EQ(c.refused, !Configuration::refusalBeforeParsing(c.text).isEmpty());
  Configuration table;
  // load must reach the same verdict by itself, so a caller that skips the check is covered too. A
  // refused text leaves the table empty.
  EXPECT_EQ(!c.refused, table.load(c.text));
  EXPECT_EQ(c.refused ? QStringList() : QStringList({"a"}), names(table));
}

// The first two cases sit on either side of the limit. Quoted slashes and brackets must not be
// taken for the end of a tag: read as self-closing, the elements would seem to add no depth.
// Thousands of siblings pass because depth counts, not the number of elements, and tags inside
// comments or CDATA are text. The doctype is refused although its document is shallow.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigurationRefusalTest,
    ::testing::Values(
        RefusalCase{"AtTheLimit", nestedForm(Configuration::maxNestingDepth), false},
        RefusalCase{"OnePastTheLimit", nestedForm(Configuration::maxNestingDepth + 1), true},
        RefusalCase{"SlashAndBracketInAttributesOnePast",
                    nestedForm(Configuration::maxNestingDepth + 1, " v=\"/>\" w='>'"), true},
        RefusalCase{"SlashAndBracketInAttributesAtTheLimit",
                    nestedForm(Configuration::maxNestingDepth, " v=\"/>\" w='>'"), false},
        RefusalCase{"ThirtyThousandOpenTags", "<configuration>" + QByteArray("<a>").repeated(30000), true},
        RefusalCase{"ManyEmptySiblings",
                    "<configuration><item name=\"a\" type=\"U32\">" + QByteArray("<e/>").repeated(5000) +
                        "</item></configuration>",
                    false},
        RefusalCase{"ManyClosedSiblings",
                    "<configuration><item name=\"a\" type=\"U32\">" + QByteArray("<e></e>").repeated(5000) +
                        "</item></configuration>",
                    false},
        RefusalCase{"TagsInCommentCdataAndDeclaration",
                    "<?xml version=\"1.0\"?><configuration><!--" + QByteArray("<e>").repeated(100) +
                        "--><item name=\"a\" type=\"U32\"><![CDATA[" + QByteArray("<e>").repeated(100) +
                        "]]></item></configuration>",
                    false},
        RefusalCase{"Doctype",
                    "<!DOCTYPE configuration [<!ENTITY e \"<x/>\">]><configuration><item name=\"a\" "
                    "type=\"U32\"/></configuration>",
                    true}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });
} // namespace
