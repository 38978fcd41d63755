/*
 * Checks how a container finds translations for keys that carry arguments in square brackets. A
 * lookup cuts the arguments out of its key, finds the item stored under the reduced key, takes the
 * text for the manager's current language and fills the arguments into that text's brackets. The
 * tests cover the cut alone, the whole lookup, the fallback to the key and the texts an item holds
 * per language. Containers are built inside the tests, but the current language comes from the
 * shared Manager singleton.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include "tyk/qt/translation/Container.h"
#include "tyk/qt/translation/Manager.h"

using tyk::qt::translation::Container;
using tyk::qt::translation::Item;
using tyk::qt::translation::Manager;

namespace {

// Lookups without a loaded languages file use no language, so the tests give
// each text for the null language ("") that the manager reports.
QString current() { return Manager::singleton().currentLanguageString(); }

TEST(ContainerTest, RemoveArgsCutsTheTextOfEachBracket) {
  struct Case {
    const char* key;
    const char* reduced;
    QStringList args;
    // Indexes of the opening brackets in the uncut key, not in the reduced one: in "[a] and [b]"
    // the second bracket is at 8, while in "[] and []" it has moved to 7.
    QList<int> positions;
  };
  // A backslash escapes the bracket after it, but a doubled backslash stands for itself, so the
  // bracket in the last row still opens an argument. An opening bracket with no unescaped partner
  // stays plain text.
  const Case cases[] = {
      {"Connect to [robot 1]", "Connect to []", {"robot 1"}, {11}},
      {"[a] and [b]", "[] and []", {"a", "b"}, {0, 8}},
      {"plain", "plain", {}, {}},
      {"no \\[arg\\]", "no \\[arg\\]", {}, {}},
      {"open [without close", "open [without close", {}, {}},
      {"last [", "last [", {}, {}},
      {"escaped close [x\\] [y]", "escaped close [x\\] []", {"y"}, {19}},
      {"double \\\\[x]", "double \\\\[]", {"x"}, {9}},
  };
  for (const Case& c : cases) {
    QStringList args;
    QList<int> positions;
    EXPECT_EQ(Container::removeArgs(QString::fromUtf8(c.key), &args, &positions),
              QString::fromUtf8(c.reduced))
        << c.key;
    EXPECT_EQ(args, c.args) << c.key;
    EXPECT_EQ(positions, c.positions) << c.key;
  }
}

TEST(ContainerTest, LookupPutsArgumentsBack) {
  struct Case {
    const char* stored;
    const char* text;
    const char* lookup;
    bool fallback;
    QString expected;
  };
  // Arguments fill the text's brackets from left to right. A surplus argument is dropped ("nur
  // a"), and a surplus bracket pair becomes empty, which leaves the trailing space in "a b ".
  // Escapes vanish from a found text, but an unknown key comes back with its backslashes.
  const Case cases[] = {
      {"Connect to []", "Verbinden mit []", "Connect to [robot 1]", true, "Verbinden mit robot 1"},
      {"\\[x\\]", "Wert \\[x\\]", "\\[x\\]", true, "Wert [x]"},
      {"[] and []", "[] und []", "[a] and [b]", true, "a und b"},
      {"[] and []", "nur []", "[a] and [b]", true, "nur a"},
      {"[] and []", "[] [] []", "[a] and [b]", true, "a b "},
      {"open [x", "offen", "open [x", true, "offen"},
      {"x", "y", "missing \\[key\\]", false, QString()},
      {"x", "y", "missing \\[key\\]", true, "missing \\[key\\]"},
  };
  for (const Case& c : cases) {
    Container container;
    container.add(QString::fromUtf8(c.stored), current(), QString::fromUtf8(c.text));
    const QString result = container.tr(QString::fromUtf8(c.lookup), c.fallback);
    EXPECT_EQ(result, c.expected) << c.lookup;
    // QString compares a null string equal to an empty one, so the check above cannot tell "no
    // translation" from an empty translation.
    EXPECT_EQ(result.isNull(), c.expected.isNull()) << c.lookup;
  }
}

TEST(ContainerTest, ItemWithoutTextFallsBackToItsKeyWithArguments) {
  Container container;
  container.add(QStringLiteral("Connect to []"), QStringLiteral("xx"), QStringLiteral("other"));
  EXPECT_EQ(container.tr(QStringLiteral("Connect to [robot 1]"), true), QStringLiteral("Connect to robot 1"));
  EXPECT_TRUE(container.tr(QStringLiteral("Connect to [robot 1]"), false).isNull());
}

// The lookup searches for "Connect to []", whereas add keeps the key as given, so keys must be
// stored with empty brackets to be found.
TEST(ContainerTest, FileKeyWithTextInBracketsNeverMatchesALookup) {
  Container container;
  container.add(QStringLiteral("Connect to [robot]"), current(), QStringLiteral("Verbinden"));
  EXPECT_FALSE(container.contains(QStringLiteral("Connect to [robot]")));
  EXPECT_EQ(container.tr(QStringLiteral("Connect to [robot]"), true), QStringLiteral("Connect to [robot]"));
}

TEST(ContainerTest, DirectLookupAndContainers) {
  Container container;
  container.add(QStringLiteral("b"), QStringLiteral("de"), QStringLiteral("B"));
  container.add(QStringLiteral("a [x]"), QStringLiteral("de"), QStringLiteral("A"));
  container.add(QStringLiteral("c"));
  // Keys come back sorted, not in the order they were added, and "c" is listed although it has no
  // text.
  EXPECT_EQ(container.keys(), QStringList({"a [x]", "b", "c"}));
  EXPECT_EQ(container.tr(QStringLiteral("b"), QStringLiteral("de"), false), QStringLiteral("B"));
  EXPECT_EQ(container.tr(QStringLiteral("b"), QStringLiteral("fr"), true), QStringLiteral("b"));
  EXPECT_TRUE(container.tr(QStringLiteral("b"), QStringLiteral("fr"), false).isNull());
  EXPECT_EQ(container.tr(QStringLiteral("q"), QStringLiteral("de"), true), QStringLiteral("q"));
  EXPECT_TRUE(container.contains(QStringLiteral("b"), QStringLiteral("de")));
  EXPECT_FALSE(container.contains(QStringLiteral("b"), QStringLiteral("fr")));
  EXPECT_TRUE(container.item(QStringLiteral("missing")).key().isEmpty());

  auto other = boost::make_shared<Container>();
  other->add(QStringLiteral("b"), QStringLiteral("fr"), QStringLiteral("Bf"));
  container.add(tyk::qt::translation::ContainerConstPtr(other));
  // Adding a container replaces an item with the same key as a whole: the "de" text of "b" is
  // gone, not merged with "fr".
  EXPECT_EQ(container.item(QStringLiteral("b")).languages(), QStringList({"fr"}));
}

TEST(ItemTest, TextsPerLanguage) {
  Item item(QStringLiteral("key"));
  item.add(QStringLiteral("fr"), QStringLiteral("F"));
  item.add(QStringLiteral("de"), QStringLiteral("D1"));
  // A second text for the same language replaces the first.
  item.add(QStringLiteral("de"), QStringLiteral("D"));
  EXPECT_EQ(item.languages(), QStringList({"de", "fr"}));
  EXPECT_EQ(item.tr(QStringLiteral("de"), false), QStringLiteral("D"));
  EXPECT_EQ(item.tr(QStringLiteral("es"), true), QStringLiteral("key"));
  EXPECT_TRUE(item.tr(QStringLiteral("es"), false).isNull());
  // A default item has a null key, so even the fallback yields a null string.
  EXPECT_TRUE(Item().tr(QStringLiteral("es"), true).isNull());
}

} // namespace
