// The menu bar alone, without a main window: its seven menus, their fixed entries and titles.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "BarFixture.h"
#include "canvo/Actions.h"
#include "tyk/qt/FileHistory.h"
#include "tyk/qt/translation/Manager.h"
#include "tyk/qt/translation/Menu.h"
#include "vantel/Actions.h"
#include "vantel/menu/Bar.h"
#include "vantel/menu/Edit.h"
#include "vantel/menu/Extras.h"
#include "vantel/menu/File.h"
#include "vantel/menu/Help.h"
#include "vantel/menu/Rovalo.h"
#include "vantel/menu/Simulation.h"
#include "vantel/menu/View.h"
#include "vantel/menu/Window.h"

namespace menutest {
namespace {

// Returns a reference, so that tests can take the address of an action and compare it with a menu
// entry by identity.
canvo::Actions& actions() { return *canvo::Actions::singleton(); }

// The texts of the bar in order: the menu's title where an entry opens a menu, otherwise the
// action's own text.
QStringList titles(const vantel::menu::Bar& bar) {
  QStringList texts;
  for (const QAction* action : bar.actions()) {
    texts.append(action->menu() ? action->menu()->title() : action->text());
  }
  return texts;
}

TEST(BarTest, HoldsTheSevenMenusInOrder) {
  vantel::menu::Bar bar;
  EXPECT_EQ(QStringList({"&File", "&Edit", "&Simulation", "&View", "&Extras", "&Window", "&Help"}),
            titles(bar));
  // The getters are listed in the order of the titles above, so index i means the same menu in
  // both checks.
  const QList<QMenu*> menus{bar.fileMenu(),   bar.editMenu(),   bar.simulationMenu(), bar.viewMenu(),
                            bar.extrasMenu(), bar.windowMenu(), bar.helpMenu()};
  for (int i = 0; i < menus.size(); ++i) {
    // Equal titles could belong to another menu object; the pointer comparison shows that getter
    // and bar mean the same one.
    EXPECT_EQ(menus[i], bar.actions().at(i)->menu());
    EXPECT_FALSE(menus[i]->parent()) << "made without parent";
  }
}

TEST(BarTest, TheFileMenuPlacesTheProjectCommands) {
  vantel::menu::Bar bar;
  const QList<QAction*> entries = bar.fileMenu()->actions();
  // Entries are compared by identity, and nullptr marks the place of a separator. A sub-menu is
  // given by its menuAction, because that is the action QMenu lists for it.
  const QList<QAction*> expected{&actions().newProjectAction,
                                 &actions().openAction,
                                 bar.fileMenu()->exampleMenu()->menuAction(),
                                 &actions().saveAction,
                                 &actions().saveAsAction,
                                 &actions().protectAction,
                                 nullptr,
                                 bar.fileMenu()->importMenu()->menuAction(),
                                 bar.fileMenu()->exportMenu()->menuAction(),
                                 nullptr,
                                 tyk::qt::FileHistory::singleton().menu()->menuAction(),
                                 nullptr,
                                 &actions().quitAction};
  // Fatal, because the loop below uses one index for both lists.
  ASSERT_EQ(expected.size(), entries.size());
  for (int i = 0; i < entries.size(); ++i) {
    if (expected[i]) {
      EXPECT_EQ(expected[i], entries[i]) << i;
    } else {
      EXPECT_TRUE(entries[i]->isSeparator()) << i;
    }
  }
  EXPECT_EQ("&Import", bar.fileMenu()->importMenu()->title().toStdString());
  EXPECT_EQ(QList<QAction*>({&actions().importSdfAction}), bar.fileMenu()->importMenu()->actions());
  EXPECT_EQ("&Export", bar.fileMenu()->exportMenu()->title().toStdString());
  EXPECT_EQ(QList<QAction*>({&actions().exportProgramAction, &actions().exportProjectAction}),
            bar.fileMenu()->exportMenu()->actions());
  // The first six entries end just before the first separator. The ">" after "Open &Example" comes
  // from entryTexts, not from the menu.
  EXPECT_EQ(QStringList({"&New", "&Open...", "Open &Example>", "&Save", "Save &As...", "Protect project"}),
            entryTexts(bar.fileMenu()).mid(0, 6));
  EXPECT_EQ(QKeySequence(QStringLiteral("Ctrl+Shift+S")), actions().saveAsAction.shortcut());
  EXPECT_EQ(QKeySequence(QStringLiteral("Ctrl+Q")), actions().quitAction.shortcut());
}

// Every entry of every menu and sub-menu has its text (the example list filled as when it opens).
TEST(BarTest, EveryMenuEntryHasItsText) {
  vantel::menu::Bar bar;
  // Emitting the signal runs the connected handlers without putting a popup on the screen.
  emit bar.fileMenu()->exampleMenu()->aboutToShow();
  QList<QMenu*> menus;
  for (QAction* action : bar.actions()) {
    menus << action->menu();
  }
  int entries = 0;
  // Works through the menus as a queue: the front one is taken out and its sub-menus are added at
  // the back, so nesting of any depth is reached and the loop ends when no menu is left.
  while (!menus.isEmpty()) {
    QMenu* const menu = menus.takeFirst();
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) {
        continue;
      }
      // Counted after the separator check, so the total at the end holds real entries.
      ++entries;
      EXPECT_FALSE(action->text().trimmed().isEmpty()) << "an entry of " << menu->title().toStdString();
      if (action->menu()) {
        menus << action->menu();
      }
    }
  }
  // Without a lower bound the test would also pass on menus that hold nothing.
  EXPECT_GT(entries, 30);
}

TEST(BarTest, TheExampleMenuListsTheProjectsOfTheExamplesFolder) {
  QTemporaryDir folder;
  // Of these four files two are projects: "notes.txt" has another ending, and "c.vtpx.bak" ends in
  // ".bak" although it contains ".vtpx". They are created with b before a, so the expected order
  // is not that of creation.
  for (const char* name : {"b.vtpx", "a.vtp2", "notes.txt", "c.vtpx.bak"}) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // A folder with a project's ending must not be listed either.
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("d.vtpx")));
  EXPECT_EQ(QStringList({folder.filePath("a.vtp2"), folder.filePath("b.vtpx")}),
            vantel::menu::File::exampleProjects(folder.path()));

  // The setting is stored outside the test, so its old value is kept here and put back at the end.
  QSettings settings;
  const QVariant before = settings.value(QStringLiteral("examplesdir"));
  settings.setValue(QStringLiteral("examplesdir"), folder.path());
  vantel::menu::Bar bar;
  QMenu* const examples = bar.fileMenu()->exampleMenu();
  emit examples->aboutToShow();
  // Records the signals in order: value(0) belongs to the first trigger and value(1) to the
  // second. For a signal that never came, value() gives an empty list, so the comparison fails
  // instead of reading out of range.
  QSignalSpy chosen(bar.fileMenu(), &vantel::menu::File::exampleChosen);
  ASSERT_EQ(QStringList({"a.vtp2", "b.vtpx"}), entryTexts(examples));
  // Index 1 is "b.vtpx". The entry shows the bare file name, while the signal carries the full
  // path.
  examples->actions().at(1)->trigger();
  EXPECT_EQ(QList<QVariant>({folder.filePath("b.vtpx")}), chosen.value(0));
  // With a README.md beside them: in the order of the texts the user reads.
  QFile readme(folder.filePath("README.md"));
  ASSERT_TRUE(readme.open(QIODevice::WriteOnly));
  // The title moves b.vtpx from index 1 to index 0, since "A first" sorts before "a.vtp2".
  // Triggering index 0 must then still give the path of b.vtpx, which shows that the path goes
  // with the entry and not with the file order.
  readme.write("- `b.vtpx`: **A first**: listed by its title.\n");
  // Closing writes out the buffered text, so the menu finds it when it reads the folder again.
  readme.close();
  emit examples->aboutToShow();
  ASSERT_EQ(QStringList({"A first: listed by its title.", "a.vtp2"}), entryTexts(examples));
  examples->actions().at(0)->trigger();
  EXPECT_EQ(QList<QVariant>({folder.filePath("b.vtpx")}), chosen.value(1));

  // This folder does not exist. One disabled entry that says so must replace the two earlier ones,
  // with the same bar still in use, so the setting is read again at each opening.
  settings.setValue(QStringLiteral("examplesdir"), folder.filePath("none"));
  emit examples->aboutToShow();
  ASSERT_EQ(1, examples->actions().size()) << "the list is made anew";
  EXPECT_FALSE(examples->actions().at(0)->isEnabled());
  EXPECT_TRUE(examples->actions().at(0)->text().startsWith("No examples in "));
  // A key that was not set before is removed rather than stored with an invalid value, so later
  // readers get their default again.
  if (before.isValid()) {
    settings.setValue(QStringLiteral("examplesdir"), before);
  } else {
    settings.remove(QStringLiteral("examplesdir"));
  }
}

// The examples folder's README.md gives each example its title and line: an item that starts with
// the file names in backticks, the title in bold and one sentence; items in other forms, and the
// lines after the first sentence, give nothing.
TEST(BarTest, TheExamplesReadmeGivesEachExampleItsTitleAndLine) {
  // The samples probe where a sentence ends and which items count. The point in "0.5 m" does not
  // end Alpha's sentence, but the one in "stops. Then" does. The sentence of b.vtp2 runs over a
  // line break, which becomes one space, and its remark in brackets is skipped.
  const QString readme =
      QStringLiteral("# Examples\n\n"
                     "- `a.vtpx`: **Alpha**: the robot drives 0.5 m and stops. Then more, which the menu\n"
                     "  leaves out.\n"
                     "- `b.vtp2` (plain XML): **Counting & more**: a chart counts\n"
                     "  to 100 with 1.5 steps.\n"
                     "- `server.vtpx` and `client.vtpx`: **Data exchange**: two projects talk.\n"
                     "- `sender.vtpx` und `empfänger.vtpx`: **Datenaustausch**: Zwei Projekte reden.\n"
                     "\n"
                     "      - `code.vtpx`: **Not an item**: an indented code line.\n"
                     "- `plain.vtpx`: the bumper, with no title.\n"
                     "- `open.vtpx`: **No sentence**: the line never ends\n");
  // Two rules show in the expected entries below. A "&" is doubled, because a menu would take a
  // single one as the mark of a shortcut letter. Where one item names two files, each entry gets
  // its file name in brackets, since the two would otherwise read the same.
  const auto texts = vantel::menu::File::exampleTexts(readme);
  struct Case {
    const char* file;
    const char* entry;
  } const cases[] = {{"a.vtpx", "Alpha: the robot drives 0.5 m and stops."},
                     {"b.vtp2", "Counting && more: a chart counts to 100 with 1.5 steps."},
                     {"server.vtpx", "Data exchange: two projects talk. (server.vtpx)"},
                     {"client.vtpx", "Data exchange: two projects talk. (client.vtpx)"},
                     // The German README joins two names with "und".
                     {"sender.vtpx", "Datenaustausch: Zwei Projekte reden. (sender.vtpx)"},
                     {"empfänger.vtpx", "Datenaustausch: Zwei Projekte reden. (empfänger.vtpx)"},
                     {"code.vtpx", "code.vtpx"},
                     {"plain.vtpx", "plain.vtpx"},
                     {"open.vtpx", "open.vtpx"},
                     {"missing.vtpx", "missing.vtpx"}};
  // A file without a usable text gets its own name as its entry, as the last four cases expect.
  // The names are decoded as UTF-8 because one of them holds an umlaut.
  for (const Case& c : cases) {
    EXPECT_EQ(vantel::menu::File::exampleEntry(QString::fromUtf8(c.file), texts).toStdString(), c.entry)
        << c.file;
  }
}

// The READMEs installed beside the examples (English, German) describe every one of them: no entry
// of the menu shows a bare file name, in either language.
TEST(BarTest, EveryInstalledExampleHasItsTitleAndLineInEachLanguage) {
  for (const char* file : {"README.md", "README_de.md"}) {
    const QString folder = QStringLiteral(EDITOR_INSTALL_DIR "/examples");
    QFile readme(QDir(folder).filePath(QString::fromLatin1(file)));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly)) << "the build copies " << file << " beside the examples";
    const auto texts = vantel::menu::File::exampleTexts(QString::fromUtf8(readme.readAll()));
    const QStringList projects = vantel::menu::File::exampleProjects(folder);
    // Guards the loop below, which would check nothing if the folder were empty or not found.
    ASSERT_GT(projects.size(), 10);
    QStringList entries;
    for (const QString& project : projects) {
      const QString name = QFileInfo(project).fileName();
      const QString entry = vantel::menu::File::exampleEntry(name, texts);
      // exampleEntry falls back to the file name, so an entry equal to the name means that the
      // README has no usable item for it.
      EXPECT_NE(entry, name) << file << " has no title and line for " << name.toStdString();
      // Keeps the menu from growing too wide; the limit counts characters, with the title and any
      // file name in brackets included.
      EXPECT_LE(entry.size(), 110) << entry.toStdString();
      entries << entry;
    }
    // If two projects shared an entry, removing duplicates would leave fewer entries than
    // projects.
    entries.removeDuplicates();
    EXPECT_EQ(entries.size(), projects.size()) << "each entry tells its example from the others";
  }
}

TEST(BarTest, TheViewMenuPlacesZoomTheToolbarAndTheDisplays) {
  vantel::menu::Bar bar;
  EXPECT_EQ(QStringList({"Zoom in", "Zoom out", "Fit", "-", "Toolbar", "&Messages Window",
                         "Show &Connector Values", "Show Connector &Descriptions"}),
            entryTexts(bar.viewMenu()));
  // The indexes count the separator at 3, so the toolbar entry is at 4. Comparing the actions
  // themselves shows that the menu uses the shared ones and not others with the same text.
  EXPECT_EQ(vantel::Actions::singleton()->toolbarAction, bar.viewMenu()->actions().at(4));
  EXPECT_EQ(&actions().showDataAction, bar.viewMenu()->actions().at(6));
}

TEST(BarTest, TheHelpMenuNamesTheRegisteredProductsAndTheApplication) {
  vantel::menu::Bar bar;
  // Built from its code point, so the comparison does not depend on the encoding of this source
  // file.
  const QString registered(QChar(0x00AE));
  EXPECT_EQ(QStringList({"&Contents", "-", "ROVALO " + registered + " View on Internet...",
                         "Rovalo" + registered + " Simra Pro on Internet...", "-",
                         "&About " + QCoreApplication::applicationName() + "..."}),
            entryTexts(bar.helpMenu()));
  EXPECT_EQ(QKeySequence(QStringLiteral("Ctrl+Alt+F1")), bar.helpMenu()->actions().at(0)->shortcut());
}

TEST(BarTest, TheExtrasMenuHoldsTheLanguageMenu) {
  vantel::menu::Bar bar;
  // Fatal, because the next line reads entry 0.
  ASSERT_EQ(1, bar.extrasMenu()->actions().size());
  EXPECT_EQ(bar.extrasMenu()->languageMenu()->menuAction(), bar.extrasMenu()->actions().at(0));
}

TEST(BarTest, TheEditAndWindowMenusAreFilledWithoutAProject) {
  vantel::menu::Bar bar;
  // Ten entries, as many as with an active project: placeholders then stand in for undo and redo.
  EXPECT_EQ(10, bar.editMenu()->actions().size());
  EXPECT_EQ(QStringList({"Close All D&ialogs"}), entryTexts(bar.windowMenu()));
  EXPECT_TRUE(bar.simulationMenu()->actions().isEmpty());
}

TEST(BarTest, TheRovaloMenuIsEmptyAndNotInTheBar) {
  // Made on its own, because the bar has no such menu to ask for.
  vantel::menu::Rovalo rovalo;
  EXPECT_EQ("&Rovalo", rovalo.title().toStdString());
  EXPECT_TRUE(rovalo.actions().isEmpty());
  vantel::menu::Bar bar;
  EXPECT_FALSE(titles(bar).contains(QStringLiteral("&Rovalo")));
}

TEST(BarTest, ALanguageChangeSetsEveryTitleAgain) {
  vantel::menu::Bar bar;
  vantel::menu::Rovalo rovalo;
  // The seven menus of the bar, the separate one, and two sub-menus, so that titles below the top
  // level are checked as well.
  const QList<QMenu*> menus{bar.fileMenu(),
                            bar.editMenu(),
                            bar.simulationMenu(),
                            bar.viewMenu(),
                            bar.extrasMenu(),
                            bar.windowMenu(),
                            bar.helpMenu(),
                            &rovalo,
                            bar.fileMenu()->importMenu(),
                            bar.fileMenu()->exportMenu()};
  QStringList before;
  for (QMenu* menu : menus) {
    before.append(menu->title());
    // Overwritten so that a title nobody sets again stays "stale" and shows up in the comparison.
    menu->setTitle(QStringLiteral("stale"));
  }
  bar.editMenu()->undoPlaceholder()->setText(QStringLiteral("stale"));
  // The signal is sent without a change of language, so the titles must come back exactly as they
  // were before.
  emit tyk::qt::translation::Manager::singleton().languageChanged();
  QStringList after;
  for (QMenu* menu : menus) {
    after.append(menu->title());
  }
  EXPECT_EQ(before, after);
  // The placeholder is an action and not a menu, so its text is checked apart from the titles.
  EXPECT_EQ("Undo", bar.editMenu()->undoPlaceholder()->text().toStdString());
}

} // namespace
} // namespace menutest
