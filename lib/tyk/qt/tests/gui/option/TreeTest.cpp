/*
 * Checks the tree model of the option dialog at three levels: the indexes that folders and pages
 * produce, the moves of bare items between parents, and the change of folder names with the
 * language. Items returned by addDir() and addPage() are turned into indexes, through which rows,
 * parents and texts are read. The language test works on a singleton whose state outlasts it.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "TemporarySettings.h"
#include "tyk/qt/gui/option/Page.h"
#include "tyk/qt/gui/option/Tree.h"
#include "tyk/qt/gui/option/TreeItem.h"
#include "tyk/qt/translation/Manager.h"

using namespace tyk::qt::gui::option;
using tyk::qt::translation::Manager;

namespace {

TEST(TreeTest, FoldersAndPagesFormTheModel) {
  // Declared before the tree, so the tree is destroyed first, while the pages it refers to still
  // exist.
  Page a, b, c;
  a.setWindowTitle(QStringLiteral("A"));
  Tree tree;
  TreeItem* empty = tree.addDir(QStringLiteral("ctx"), QStringLiteral("Empty"));
  TreeItem* folder = tree.addDir(QStringLiteral("ctx"), QStringLiteral("Folder"));
  TreeItem* pageB = tree.addPage(&b, folder);
  TreeItem* pageA = tree.addPage(&a, nullptr);
  tree.addPage(&c, folder);

  EXPECT_EQ(tree.columnCount(), 1);
  EXPECT_EQ(tree.rowCount(), 3);
  EXPECT_EQ(tree.rowCount(tree.index(empty)), 0);
  EXPECT_EQ(tree.rowCount(tree.index(folder)), 2);
  EXPECT_EQ(tree.index(pageB).parent(), tree.index(folder));
  EXPECT_FALSE(tree.index(folder).parent().isValid());
  // Empty and Folder take rows 0 and 1; the page added to Folder before this one counts only
  // within that folder.
  EXPECT_EQ(tree.index(pageA).row(), 2);
  EXPECT_FALSE(tree.index(nullptr).isValid());
  EXPECT_EQ(tree.page(tree.index(pageB)), &b);
  EXPECT_EQ(tree.page(tree.index(folder)), nullptr);
  // The search goes depth first: Empty yields nothing, then Folder yields b, ahead of the
  // top-level page A.
  EXPECT_EQ(tree.firstPage(), tree.index(pageB));
  EXPECT_FALSE(tree.firstPage(empty).isValid());
  EXPECT_EQ(pageB->path(), QList<TreeItem*>({folder, pageB}));

  EXPECT_EQ(tree.data(tree.index(pageA)).toString(), QStringLiteral("A"));
  EXPECT_EQ(tree.data(tree.index(folder)).toString(), QStringLiteral("Folder"));
  EXPECT_FALSE(tree.data(tree.index(folder), Qt::DecorationRole).isValid());
}

TEST(TreeTest, ItemsMoveBetweenParents) {
  TreeItem root;
  auto* one = new TreeItem(QStringLiteral("c"), QStringLiteral("one"), &root);
  auto* two = new TreeItem(QStringLiteral("c"), QStringLiteral("two"), &root);
  EXPECT_EQ(two->row(), 1);
  // Adding an item that already has a parent moves it, so it must vanish from the root's children.
  one->addChild(two);
  EXPECT_EQ(root.childCount(), 1);
  EXPECT_EQ(two->parent(), one);
  // Setting the same parent again must not list the item twice.
  two->setParent(one);
  EXPECT_EQ(one->childCount(), 1);
  one->removeChild(two);
  EXPECT_EQ(two->parent(), nullptr);
  // Once removed, the item has no parent, so the test has to delete it itself.
  delete two;
}

TEST(TreeTest, LanguageChangeRetranslatesFolderNames) {
  tyk::qt::tests::TemporarySettings settings;
  Manager& manager = Manager::singleton();
  manager.addTranslatorSearchPath(QStringLiteral(TYK_QT_TRANSLATIONS_DIR));
  ASSERT_TRUE(manager.load(QFileInfo(QStringLiteral(TYK_QT_TRANSLATIONS_DIR "/translations.xml"))));
  manager.setLanguage(QStringLiteral("en"));

  Tree tree;
  TreeItem* folder = tree.addDir(QStringLiteral("tyk::qt::translation::Menu"), QStringLiteral("&Languages"));
  // Attached after the folder was added, so only the language change is counted.
  QSignalSpy changed(&tree, &Tree::dataChanged);
  EXPECT_EQ(tree.data(tree.index(folder)).toString(), QStringLiteral("&Languages"));
  manager.setLanguage(QStringLiteral("de"));
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(tree.data(tree.index(folder)).toString(), QStringLiteral("&Sprachen"));
  manager.load(QFileInfo());
}

} // namespace
