/*
 * Checks how translation items are read from XML into a container: which elements count as items,
 * under which prefix, and which error text a refused file leaves. The main fixture writes small
 * files into a temporary folder and hands their paths to a Loader, whose container and error text
 * are then compared. The configured prefix is state of the Manager singleton, so the fixture sets
 * it before a test and clears it afterwards. A separate parameterised test covers the check that
 * tells from a path whether a file may hold translations.
 */
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "QtPrinters.h"

#include "tyk/qt/translation/Loader.h"
#include "tyk/qt/translation/Manager.h"

using tyk::qt::translation::Loader;
using tyk::qt::translation::Manager;

namespace {

class LoaderTest : public ::testing::Test {
protected:
  void SetUp() override { Manager::singleton().setXmlNamespace(QStringLiteral("tr")); }
  void TearDown() override { Manager::singleton().setXmlNamespace(QString()); }

  // Wraps the body in a root element that declares the tr prefix and returns the path. The counter
  // gives each call its own file, types_1.xml, then types_2.xml. The QFile closes as it goes out
  // of scope, so the content is on disk before the caller loads it.
  QString write(const QByteArray& body) {
    const QString path = _dir.filePath(QStringLiteral("types_%1.xml").arg(++_count));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?><root xmlns:tr=\"urn:tr\">" + body + "</root>");
    return path;
  }

  QTemporaryDir _dir;
  int _count = 0;
};

TEST_F(LoaderTest, ReadsItemsOfEveryTranslationsElement) {
  // The empty fr text comes before the filled one: it does not count as a translation, so the
  // second fr is no duplicate and is the one found. The element named anything becomes an item
  // through its key, not its tag name, and both translations elements feed one container.
  const QString path =
      write("<tr:translations>"
            "  <tr:item tr:key=\"Connect to []\">"
            "    <tr:translation tr:lang=\"de\">Verbinden mit []</tr:translation>"
            "    <tr:translation tr:lang=\"fr\"></tr:translation>"
            "    <tr:translation tr:lang=\"fr\">Connecter à []</tr:translation>"
            "  </tr:item>"
            "  <!-- a comment between items is skipped -->"
            "  <anything tr:key=\"Gain\"/>"
            "</tr:translations>"
            "<other/>"
            "<tr:translations><tr:item tr:key=\"Offset\">"
            "<tr:translation tr:lang=\"de\">Versatz</tr:translation></tr:item></tr:translations>");
  Loader loader;
  ASSERT_TRUE(loader.load(path)) << loader.currentError().toStdString();
  const auto container = loader.container();
  EXPECT_EQ(container->keys(), QStringList({"Connect to []", "Gain", "Offset"}));
  EXPECT_EQ(container->tr(QStringLiteral("Connect to []"), QStringLiteral("fr"), false),
            QString::fromUtf8("Connecter à []"));
  EXPECT_EQ(container->item(QStringLiteral("Gain")).languages(), QStringList());
  // After a successful load the error text is still the path and a colon, so only the return value
  // tells success from failure.
  EXPECT_EQ(loader.currentError(), path + QStringLiteral(": "));
}

// A program that reads the block types before it names the prefix, or a file that declares its own:
// the items read by the prefix of their own elements.
TEST_F(LoaderTest, ReadsTheItemsUnderThePrefixTheirElementsCarry) {
  struct Case {
    const char* configured;
    QByteArray body;
  };
  const Case cases[] = {
      {"", "<tr:translations><tr:item tr:key=\"Gain\"><tr:translation tr:lang=\"de\">Verstärkung</tr:translation>"
           "</tr:item></tr:translations>"},
      {"tr", "<t:translations xmlns:t=\"urn:t\"><t:item t:key=\"Gain\"><t:translation t:lang=\"de\">Verstärkung"
             "</t:translation></t:item></t:translations>"},
      {"", "<translations><item key=\"Gain\"><translation lang=\"de\">Verstärkung</translation></item></translations>"},
  };
  for (const Case& c : cases) {
    // Replaces the tr set by SetUp, so the rows with an empty prefix really run without one.
    Manager::singleton().setXmlNamespace(QString::fromLatin1(c.configured));
    Loader loader;
    ASSERT_TRUE(loader.load(write(c.body))) << c.body.constData() << ": " << loader.currentError().toStdString();
    EXPECT_EQ(loader.container()->tr(QStringLiteral("Gain"), QStringLiteral("de"), false),
              QString::fromUtf8("Verstärkung"))
        << c.body.constData();
  }
}

TEST_F(LoaderTest, ReportsTheFirstErrorOfAFile) {
  struct Case {
    QByteArray body;
    const char* error;
  };
  // The keys a [] and a [2] collide because the text between the brackets is an argument and not
  // part of the key: both reduce to a []. The space after the opening quote in two of the messages
  // belongs to the expected text, which is compared in full.
  const Case cases[] = {
      {"<tr:translations><tr:item/></tr:translations>",
       "translation item element must implement attribute \"key\""},
      {"<tr:translations><tr:item tr:key=\"\"/></tr:translations>",
       "translation item element must implement attribute \"key\""},
      {"<tr:translations><tr:item tr:key=\"a []\"/><tr:item tr:key=\"a [2]\"/></tr:translations>",
       "translations already contain key \" a [2]\""},
      {"<tr:translations><tr:item tr:key=\"a\"><tr:translation>x</tr:translation>"
       "</tr:item></tr:translations>",
       "translation element must implement attribute \"lang\""},
      {"<tr:translations><tr:item tr:key=\"a\"><!-- note --></tr:item></tr:translations>",
       "translation element must implement attribute \"lang\""},
      {"<tr:translations><tr:item tr:key=\"a\"><tr:translation tr:lang=\"de\">x</tr:translation>"
       "<tr:translation tr:lang=\"de\">y</tr:translation></tr:item></tr:translations>",
       "translation item contains multiple translations for \" de\""},
      {"<nothing/>", "file holds no translations element"},
  };
  for (const Case& c : cases) {
    const QString path = write(c.body);
    Loader loader;
    EXPECT_FALSE(loader.load(path)) << c.body.constData();
    EXPECT_EQ(loader.currentError(), path + QStringLiteral(": ") + QString::fromUtf8(c.error))
        << c.body.constData();
  }
}

TEST_F(LoaderTest, UnreadableInput) {
  Loader loader;
  // An empty path and a missing file fail with an empty error text, without even the path;
  // malformed content does name its path.
  EXPECT_FALSE(loader.load(QString()));
  EXPECT_EQ(loader.currentError(), QString());
  EXPECT_FALSE(loader.load(_dir.filePath(QStringLiteral("missing.xml"))));
  EXPECT_EQ(loader.currentError(), QString());

  const QString path = _dir.filePath(QStringLiteral("broken.xml"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<root><tr:translations>");
  // The file object is still alive during the load below, so the buffered bytes have to be flushed
  // by closing it first.
  file.close();
  EXPECT_FALSE(loader.load(path));
  EXPECT_TRUE(loader.currentError().startsWith(path + QStringLiteral(": not a well-formed XML")));
}

TEST_F(LoaderTest, ElementLoadKeepsTheFileName) {
  Loader loader;
  // This failure leaves a path and a message in the loader. An element brings no path of its own,
  // so the next load keeps the earlier file name but must drop the old message: the text then ends
  // right after the colon.
  ASSERT_FALSE(loader.load(write("<tr:translations><tr:item/></tr:translations>")));
  QDomDocument document;
  ASSERT_TRUE(document.setContent(
      QByteArray("<tr:translations xmlns:tr=\"urn:tr\"><tr:item tr:key=\"k\"/></tr:translations>")));
  EXPECT_TRUE(loader.load(document.documentElement()));
  EXPECT_TRUE(loader.currentError().endsWith(QStringLiteral(".xml: ")));
  EXPECT_TRUE(loader.container()->contains(QStringLiteral("k")));
}

} // namespace

namespace {

struct MayHoldCase {
  const char* name;
  QByteArray content; // null: no file at all
  bool mayHold;
};

class LoaderMayHoldTranslationsTest : public ::testing::TestWithParam<MayHoldCase> {};

TEST_P(LoaderMayHoldTranslationsTest, JudgesTheRawBytes) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("description.xml"));
  // A null QByteArray means no file, whereas QByteArray("") is empty but not null and creates a
  // file of zero bytes; testing isEmpty here would merge the two cases.
  if (!GetParam().content.isNull()) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().content);
  }
  EXPECT_EQ(GetParam().mayHold, Loader::mayHoldTranslations(path));
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoaderMayHoldTranslationsTest,
    ::testing::Values(
        MayHoldCase{"PrefixedElement", "<root xmlns:tr=\"urn:tr\"><tr:translations/></root>", true},
        MayHoldCase{"PlainElement", "<root><translations><item/></translations></root>", true},
        MayHoldCase{"NoElement", "<dev:device dev:id=\"Generic\"><dev:guiinfo/></dev:device>", false},
        MayHoldCase{"EmptyFile", QByteArray(""), false},
        // The loader itself reports why a file cannot be read.
        MayHoldCase{"MissingFile", QByteArray(), true}),
    [](const ::testing::TestParamInfo<MayHoldCase>& info) { return std::string(info.param.name); });

} // namespace
