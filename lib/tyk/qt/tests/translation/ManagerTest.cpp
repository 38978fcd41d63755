/*
 * Checks how the Manager singleton loads a languages file, picks a current language and switches
 * the translators with it. The tests load the shipped file or a small one written to a temporary
 * folder, change the language through an action, a short name or an index, and then compare the
 * stored setting, translated texts and menu titles. All of them work on the same Manager, so
 * languages, search paths and prefix are shared state. The fixture therefore fixes the default
 * locale before each test and loads a file that does not exist after it, which empties the
 * language list.
 */
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "QtPrinters.h"

#include "TemporarySettings.h"
#include "tyk/qt/translation/Container.h"
#include "tyk/qt/translation/Manager.h"
#include "tyk/qt/translation/Menu.h"

using tyk::qt::translation::Container;
using tyk::qt::translation::Manager;

namespace {

const QString shipped = QStringLiteral(TYK_QT_TRANSLATIONS_DIR "/translations.xml");

// Global because a Qt message handler is a plain function pointer and cannot carry state; a test
// has to clear the list before it collects.
QStringList debugLines;
void collectDebug(QtMsgType, const QMessageLogContext&, const QString& text) { debugLines << text; }

class ManagerTest : public ::testing::Test {
protected:
  // The en_US default makes a first start choose English whatever locale the machine has. Adding
  // the same folder before each test does not lengthen the search path, since a path already
  // listed is not added twice.
  void SetUp() override {
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    Manager::singleton().addTranslatorSearchPath(QStringLiteral(TYK_QT_TRANSLATIONS_DIR));
  }
  void TearDown() override {
    // Leaves the manager without languages, so no translator outlives the test.
    Manager::singleton().load(QFileInfo(_dir.filePath(QStringLiteral("none.xml"))));
    QLocale::setDefault(QLocale::c());
  }

  QString writeLanguages(const QByteArray& content) {
    const QString path = _dir.filePath(QStringLiteral("languages.xml"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    return path;
  }

  tyk::qt::tests::TemporarySettings _settings;
  QTemporaryDir _dir;
};

TEST_F(ManagerTest, ShippedLanguagesOfferOneExclusiveActionEach) {
  Manager& manager = Manager::singleton();
  ASSERT_TRUE(manager.load(QFileInfo(shipped)));
  EXPECT_EQ(manager.shortNames(), QStringList({"en", "de"}));
  EXPECT_EQ(manager.fullNames(), QStringList({"English", "German"}));
  const QList<QAction*> actions = manager.languageActions();
  ASSERT_EQ(actions.size(), 2);
  EXPECT_EQ(actions[1]->text(), QStringLiteral("Deutsch"));
  EXPECT_TRUE(actions[0]->isCheckable());
  EXPECT_EQ(manager.languageFromFullName(QStringLiteral("German")), 1);
  EXPECT_EQ(manager.languageFromActionName(QStringLiteral("Deutsch")), 1);
  // Short names are matched with their case, and -1 stands for no match. The other lookups return
  // the position in the action list, here 0 for English and 1 for German.
  EXPECT_EQ(manager.languageFromShortName(QStringLiteral("DE")), -1);

  // Locale en_US on a first start stores "en".
  EXPECT_EQ(manager.currentLanguageString(), QStringLiteral("en"));
  EXPECT_EQ(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("en"));
  EXPECT_TRUE(actions[0]->isChecked());
}

TEST_F(ManagerTest, GermanInstallsOurAndQtsCataloguesAndRetranslatesOpenWidgets) {
  Manager& manager = Manager::singleton();
  ASSERT_TRUE(manager.load(QFileInfo(shipped)));
  tyk::qt::translation::Menu menu;
  EXPECT_EQ(menu.title(), QStringLiteral("&Languages"));
  EXPECT_EQ(menu.actions(), manager.languageActions());

  QSignalSpy changed(&manager, &Manager::languageChanged);
  manager.languageActions()[1]->trigger();
  // No event loop runs between the trigger and these checks, so the signal, the stored setting,
  // the translators and the menu title must all be settled within the trigger call.
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(manager.currentLanguageString(), QStringLiteral("de"));
  EXPECT_EQ(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("de"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
  EXPECT_EQ(menu.title(), QStringLiteral("&Sprachen"));

  // Picking the current language again changes nothing.
  manager.languageActions()[1]->trigger();
  manager.setLanguage(QStringLiteral("de"));
  EXPECT_EQ(changed.count(), 1);

  manager.setLanguage(QStringLiteral("en"));
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
  EXPECT_EQ(menu.title(), QStringLiteral("&Languages"));
}

TEST_F(ManagerTest, ChoiceSurvivesARestartAndUnknownChoicesFallBack) {
  Manager& manager = Manager::singleton();
  struct Case {
    const char* locale;
    QVariant stored;
    const char* expected;
  };
  // A stored choice that names a loaded language wins over the locale: de is kept under en_US.
  // Without one the locale decides, so de_DE gives de. If neither fits the result is en, as for
  // pt_BR with fr stored, because the shipped file offers only en and de. An invalid QVariant
  // means that nothing is stored, while 42 is a stored value that names no language.
  const Case cases[] = {
      {"en_US", QStringLiteral("de"), "de"}, {"de_DE", QVariant(), "de"},
      {"pt_BR", QVariant(), "en"},           {"pt_BR", QStringLiteral("fr"), "en"},
      {"de_AT", QStringLiteral("De"), "de"}, {"en_US", QVariant(42), "en"},
  };
  for (const Case& c : cases) {
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    QSettings().remove(QStringLiteral("language"));
    if (c.stored.isValid()) {
      QSettings().setValue(QStringLiteral("language"), c.stored);
    }
    ASSERT_TRUE(manager.load(QFileInfo(shipped)));
    EXPECT_EQ(manager.currentLanguageString(), QString::fromLatin1(c.expected)) << c.locale;
    // The outcome is written back, so an unknown stored value such as fr is replaced by en.
    EXPECT_EQ(QSettings().value(QStringLiteral("language")).toString(), QString::fromLatin1(c.expected));
  }
}

TEST_F(ManagerTest, BadLanguagesFilesGiveFalseAndNoActions) {
  Manager& manager = Manager::singleton();
  const QByteArray bad[] = {
      "<translations><language shortName=\"de\"",
      "<languages><language fullName=\"German\" shortName=\"de\"/></languages>",
      "",
  };
  for (const QByteArray& content : bad) {
    // Loading the good file first in each round gives the manager languages to lose, so the empty
    // results below show that the failed load dropped them.
    ASSERT_TRUE(manager.load(QFileInfo(shipped)));
    EXPECT_FALSE(manager.load(QFileInfo(writeLanguages(content)))) << content.constData();
    EXPECT_TRUE(manager.languageActions().isEmpty());
    EXPECT_TRUE(manager.currentLanguageString().isNull());
  }
  EXPECT_FALSE(manager.load(QFileInfo(_dir.filePath(QStringLiteral("missing.xml")))));
  EXPECT_FALSE(manager.load(QFileInfo(_dir.path())));
  EXPECT_TRUE(manager.languageActions().isEmpty());

  // A file without languages loads and selects nothing.
  EXPECT_TRUE(manager.load(QFileInfo(writeLanguages("<translations><other/></translations>"))));
  EXPECT_TRUE(manager.currentLanguageString().isNull());
}

TEST_F(ManagerTest, ActionTextFallsBackToTheFullName) {
  Manager& manager = Manager::singleton();
  ASSERT_TRUE(manager.load(QFileInfo(
      writeLanguages("<translations><language fullName=\"English\" shortName=\"en\"/>"
                     "<language fullName=\"Français\" shortName=\"fr\" actionName=\"\"/></translations>"))));
  EXPECT_EQ(manager.languageActions()[1]->text(), QString::fromUtf8("Français"));
  // Index 7 lies outside the two loaded languages and xx names neither of them; both calls leave
  // the current language as it was.
  manager.setLanguage(7);
  EXPECT_EQ(manager.currentLanguageString(), QStringLiteral("en"));
  manager.setLanguage(QStringLiteral("xx"));
  EXPECT_EQ(manager.currentLanguageString(), QStringLiteral("en"));
}

TEST_F(ManagerTest, CorruptCatalogueIsSkippedAndTheOthersLoad) {
  QFile broken(_dir.filePath(QStringLiteral("aaa_de.qm")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("this is no compiled translation");
  broken.close();
  Manager& manager = Manager::singleton();
  manager.addTranslatorSearchPath(_dir.path());

  debugLines.clear();
  const QtMessageHandler previous = qInstallMessageHandler(collectDebug);
  const bool loaded = manager.load(QFileInfo(shipped));
  // The earlier handler is restored before the first assertion on the result, because a failing
  // ASSERT leaves the test at once and collectDebug would stay installed.
  qInstallMessageHandler(previous);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(debugLines.contains(QStringLiteral("Error loading translation ") + broken.fileName()))
      << debugLines.join('\n').toStdString();

  manager.setLanguage(QStringLiteral("de"));
  EXPECT_EQ(QCoreApplication::translate("tyk::qt::translation::Menu", "&Languages"),
            QStringLiteral("&Sprachen"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}

TEST_F(ManagerTest, SearchPathAndNamespace) {
  Manager& manager = Manager::singleton();
  // The fixture takes no path out again, so the expected list is built from the one read here.
  // Both spellings below are normalised to C:/some/folder/, and the second adds nothing.
  const QStringList before = manager.translatorSearchPath();
  EXPECT_EQ(before.first(), QStringLiteral(":/tyk_translation_translations/"));
  manager.addTranslatorSearchPath(QStringLiteral("C:\\some\\folder"));
  manager.addTranslatorSearchPath(QStringLiteral("C:/some/folder/"));
  EXPECT_EQ(manager.translatorSearchPath(), before + QStringList("C:/some/folder/"));

  EXPECT_EQ(manager.prependXmlNamespace(QStringLiteral("key")), QStringLiteral("key"));
  manager.setXmlNamespace(QStringLiteral("tr"));
  EXPECT_EQ(manager.prependXmlNamespace(QStringLiteral("key")), QStringLiteral("tr:key"));
  // The fixture does not reset the prefix, and it would carry over into later tests of the same
  // process.
  manager.setXmlNamespace(QString());
}

TEST_F(ManagerTest, ContainerLookupFollowsTheCurrentLanguage) {
  Manager& manager = Manager::singleton();
  ASSERT_TRUE(manager.load(QFileInfo(shipped)));
  Container container;
  // The key is stored with empty brackets. A lookup of "Connect to [robot 1]" cuts out "robot 1",
  // finds this item and puts the argument into "Verbinden mit []". No English text is stored, so
  // under en the key itself serves as the text.
  container.add(QStringLiteral("Connect to []"), QStringLiteral("de"), QStringLiteral("Verbinden mit []"));
  manager.setLanguage(QStringLiteral("de"));
  EXPECT_EQ(container.tr(QStringLiteral("Connect to [robot 1]")), QStringLiteral("Verbinden mit robot 1"));
  manager.setLanguage(QStringLiteral("en"));
  EXPECT_EQ(container.tr(QStringLiteral("Connect to [robot 1]")), QStringLiteral("Connect to robot 1"));
}

TEST_F(ManagerTest, AddedTranslatorTakesEffectAtTheNextSelection) {
  Manager& manager = Manager::singleton();
  ASSERT_TRUE(manager.load(QFileInfo(shipped)));
  // The German catalogue is filed under en to make its effect visible while English is current.
  // The text stays English until setLanguage(0), so selecting the language that is already current
  // must still install added translators.
  manager.addTranslator(QStringLiteral("en"), QStringLiteral(TYK_QT_TRANSLATIONS_DIR "/tyk_qt_de.qm"));
  manager.addTranslator(QStringLiteral("xx"), QStringLiteral(TYK_QT_TRANSLATIONS_DIR "/tyk_qt_de.qm"));
  EXPECT_EQ(QCoreApplication::translate("tyk::qt::translation::Menu", "&Languages"),
            QStringLiteral("&Languages"));
  manager.setLanguage(0);
  EXPECT_EQ(QCoreApplication::translate("tyk::qt::translation::Menu", "&Languages"),
            QStringLiteral("&Sprachen"));
}

} // namespace
