/*
 * Checks the XML that the Serialiser builds from a container, first by flattening the element tree
 * into text lines and then by reading it back through a Loader. Tag and attribute names depend on
 * the prefix held by the Manager singleton, so the first test needs it empty and the second
 * restores it.
 */
#include <QDomDocument>

#include <gtest/gtest.h>

#include "QtPrinters.h"

#include "tyk/qt/translation/Loader.h"
#include "tyk/qt/translation/Manager.h"
#include "tyk/qt/translation/Serialiser.h"

using namespace tyk::qt::translation;

namespace {

TEST(SerialiserTest, ListsTheStandardLanguagesForEveryItemSortedWithoutCase) {
  auto container = boost::make_shared<Container>();
  container->add(QStringLiteral("beta"), QStringLiteral("de"), QStringLiteral("Beta-de"));
  container->add(QStringLiteral("Alpha"), QStringLiteral("it"), QStringLiteral("Alfa"));
  container->add(QStringLiteral("alpha"));

  QDomDocument document;
  const QDomElement root = Serialiser().save(container, document);
  EXPECT_EQ(root.tagName(), QStringLiteral("translations"));

  QStringList lines;
  for (QDomElement item = root.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
    QString line = item.tagName() + QLatin1Char(' ') + item.attribute(QStringLiteral("key"));
    for (QDomElement t = item.firstChildElement(); !t.isNull(); t = t.nextSiblingElement()) {
      line += QStringLiteral(" %1=%2").arg(t.attribute(QStringLiteral("lang")), t.text());
    }
    lines << line;
  }
  // Each item lists de, en, es and fr even without a text: a missing en is filled with the key,
  // the others stay empty. Further languages such as it follow only where the item has them. Alpha
  // and alpha are equal without case but remain two items.
  EXPECT_EQ(lines, QStringList({"item Alpha de= en=Alpha es= fr= it=Alfa",
                                "item alpha de= en=alpha es= fr=", "item beta de=Beta-de en=beta es= fr="}));
}

TEST(SerialiserTest, PrefixedOutputReadsBackThroughTheLoader) {
  Manager::singleton().setXmlNamespace(QStringLiteral("tr"));
  auto container = boost::make_shared<Container>();
  container->add(QStringLiteral("Connect to []"), QStringLiteral("de"), QStringLiteral("Verbinden mit []"));
  QDomDocument document;
  QDomElement root = document.createElement(QStringLiteral("root"));
  root.setAttribute(QStringLiteral("xmlns:tr"), QStringLiteral("urn:tr"));
  document.appendChild(root);
  const QDomElement translations = Serialiser().save(container, document);
  // The element returned by save is not yet in the tree; the caller places it.
  root.appendChild(translations);
  EXPECT_EQ(translations.firstChildElement().tagName(), QStringLiteral("tr:item"));

  Loader loader;
  ASSERT_TRUE(loader.load(translations)) << loader.currentError().toStdString();
  const Item item = loader.container()->item(QStringLiteral("Connect to []"));
  // The empty es and fr entries are lost on reading, while en returns as the key's own text.
  EXPECT_EQ(item.languages(), QStringList({"de", "en"}));
  EXPECT_EQ(item.tr(QStringLiteral("de"), false), QStringLiteral("Verbinden mit []"));
  Manager::singleton().setXmlNamespace(QString());
}

} // namespace
