// The help system: reading the help context file, the context lookup with its '|' rule, the one
// shared Help action and the page that Help opens for a topic.
#include <string>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

#include <gtest/gtest.h>

#include "canvo/Actions.h"
#include "canvo/HelpSystem.h"
#include "project/EditorTestSupport.h"
#include "tyk/qt/log/Log.h"
#include "tyk/qt/translation/Manager.h"

using canvo::HelpSystem;

namespace {

// Records the URLs the desktop would open.
class UrlRecorder : public QObject {
  Q_OBJECT
public:
  std::vector<QUrl> urls;
public slots:
  // QDesktopServices calls this slot by its name, given as text to setUrlHandler, so name and
  // signature must stay as they are. The class also needs its moc code, included at the end of the
  // file.
  void open(const QUrl& url) { urls.push_back(url); }
};

struct TopicCase {
  const char* name;
  const char* content;
  const char* context;
  int topic;
};

// GoogleTest finds this overload by the argument type and prints the short name instead of the
// bytes of the struct.
void PrintTo(const TopicCase& c, std::ostream* out) { *out << c.name; }

class HelpContextFileTest : public ::testing::TestWithParam<TopicCase> {};

const char* const Upload7 = "<help><topic id=\"upload_project\"><main value=\"7\"/></topic></help>";

TEST_P(HelpContextFileTest, GivesTheTopic) {
  const TopicCase& c = GetParam();
  EXPECT_EQ(c.topic, HelpSystem::readTopics(QByteArray(c.content)).value(QString::fromUtf8(c.context), 0));
}

// A main value is stored under the topic's id and a sub value under id, slash and name. Values
// have to be positive whole numbers that fit an int, so 0, -1, 1e9, seven and 99999999999 give no
// topic. For a repeated id the later value wins, here 2 over 1. A document without its closing tag
// gives nothing, although the topic before the break was complete, and so does one with a DOCTYPE.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpContextFileTest,
    ::testing::Values(
        TopicCase{"MainValue", Upload7, "upload_project", 7},
        TopicCase{"ZeroIsNoTopic", "<h><topic id=\"a\"><main value=\"0\"/></topic></h>", "a", 0},
        TopicCase{"NegativeIsNoTopic", "<h><topic id=\"a\"><main value=\"-1\"/></topic></h>", "a", 0},
        TopicCase{"ExponentIsNoNumber", "<h><topic id=\"a\"><main value=\"1e9\"/></topic></h>", "a", 0},
        TopicCase{"TextIsNoNumber", "<h><topic id=\"a\"><main value=\"seven\"/></topic></h>", "a", 0},
        TopicCase{"TooLargeIsNoNumber", "<h><topic id=\"a\"><main value=\"99999999999\"/></topic></h>", "a",
                  0},
        TopicCase{"SubUnderDeviceId",
                  "<h><topic id=\"TYK GmbH Rovalo\"><sub name=\"dialog\" value=\"3\"/></topic></h>",
                  "TYK GmbH Rovalo/dialog", 3},
        TopicCase{"SubWithoutNameIgnored", "<h><topic id=\"a\"><sub value=\"3\"/></topic></h>", "a/", 0},
        TopicCase{
            "LaterEntryCounts",
            "<h><topic id=\"a\"><main value=\"1\"/></topic><topic id=\"a\"><main value=\"2\"/></topic></h>",
            "a", 2},
        TopicCase{"TopicAtAnyDepth", "<h><x><y><topic id=\"deep\"><main value=\"4\"/></topic></y></x></h>",
                  "deep", 4},
        TopicCase{"MissingIdIsEmpty", "<h><topic><main value=\"5\"/></topic></h>", "", 5},
        TopicCase{"OtherChildIgnored", "<h><topic id=\"a\"><other value=\"5\"/></topic></h>", "a", 0},
        TopicCase{"MalformedGivesNothing", "<h><topic id=\"a\"><main value=\"5\"/></topic>", "a", 0},
        TopicCase{"DoctypeGivesNothing",
                  "<!DOCTYPE h [<!ENTITY e \"x\">]><h><topic id=\"&e;\"><main value=\"5\"/></topic></h>", "x",
                  0}),
    [](const ::testing::TestParamInfo<TopicCase>& info) { return std::string(info.param.name); });

// Covers a reader whose call depth would grow with the nesting: 100000 open elements surround one
// topic, which could exhaust the stack if each level were a call.
TEST(HelpContextFileTest, DeepNestingAndManyTopicsAreRead) {
  QByteArray deep;
  for (int i = 0; i < 100000; ++i) {
    deep += "<n>";
  }
  deep += "<topic id=\"t\"><main value=\"9\"/></topic>";
  for (int i = 0; i < 100000; ++i) {
    deep += "</n>";
  }
  EXPECT_EQ(9, HelpSystem::readTopics(deep).value("t"));

  QByteArray many = "<h>";
  for (int i = 0; i < 100000; ++i) {
    // The value is i + 1 because 0 means no topic: t0 gets 1 and t99999 gets 100000, so the map
    // must end up with 100000 entries.
    many += "<topic id=\"t" + QByteArray::number(i) + "\"><main value=\"" + QByteArray::number(i + 1) +
            "\"/></topic>";
  }
  many += "</h>";
  const QMap<QString, int> topics = HelpSystem::readTopics(many);
  EXPECT_EQ(100000, topics.size());
  EXPECT_EQ(100000, topics.value("t99999"));
}

// A help folder whose context file gives pages to its topics, and the desktop's openings caught.
class HelpSystemTest : public ::testing::Test {
protected:
  // The order matters: the setting, the folders and the context file are in place before init, and
  // the URL handler is set before a test opens a page.
  void SetUp() override {
    QSettings().setValue("helpdir", folder.path("help"));
    QDir().mkpath(folder.path("help/en/blocks"));
    QDir().mkpath(folder.path("help/de/blocks"));
    editortest::writeFile(
        folder.path("help/helpcontext.xml"),
        "<help><topic id=\"upload_project\"><main value=\"7\" page=\"upload.html\"/></topic>"
        "<topic id=\"A\"><main value=\"1\" page=\"blocks/a.html\"/><sub name=\"C\" value=\"2\" "
        "page=\"blocks/a.html#dialog\"/></topic>"
        "<topic id=\"gone\"><main value=\"8\" page=\"blocks/gone.html\"/></topic>"
        "<topic id=\"english_only\"><main value=\"9\" page=\"blocks/b.html\"/></topic></help>");
    // blocks/gone.html is written in neither language and blocks/b.html in English alone, which
    // gives the tests a topic without a page and one that lacks its German page.
    for (const char* page : {"index.html", "upload.html", "blocks/a.html", "blocks/b.html"}) {
      editortest::writeFile(folder.path(QStringLiteral("help/en/") + page), "<html></html>");
    }
    for (const char* page : {"index.html", "upload.html", "blocks/a.html"}) {
      editortest::writeFile(folder.path(QStringLiteral("help/de/") + page), "<html lang=\"de\"></html>");
    }
    // The tests read messages from the log window, so one has to exist. It may have been made
    // before this test, and ownLog makes TearDown remove just the one created here.
    if (!tyk::qt::log::Log::singleton()) {
      tyk::qt::log::Log::init(true);
      ownLog = true;
    }
    ASSERT_TRUE(HelpSystem::init(4));
    QDesktopServices::setUrlHandler("file", &recorder, "open");
  }
  void TearDown() override {
    // The handler points at the recorder, a member of this fixture, and has to be unset before the
    // recorder is destroyed. The helpdir setting is removed because the settings store outlives
    // the test, while the temporary folder does not.
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_TRUE(HelpSystem::done());
    QSettings().remove("helpdir");
    if (ownLog) {
      tyk::qt::log::Log::done();
    }
  }
  QString page(const char* path, const char* language = "en") const {
    return folder.path(QStringLiteral("help/") + language + "/" + path);
  }
  QUrl url(const char* path, const char* language) const {
    const QString file = page(path, language);
    // QUrl::fromLocalFile takes a '#' as part of the file name, so the path is cut there first:
    // blocks/a.html#dialog becomes the file blocks/a.html with the fragment dialog.
    QUrl opened = QUrl::fromLocalFile(file.section('#', 0, 0));
    opened.setFragment(file.section('#', 1));
    return opened;
  }
  // The text of the Messages window once the queued lines are in.
  static QString messages() {
    // No event loop runs between the steps of a test, so posted events are delivered by hand;
    // otherwise the text could lack lines that were already logged.
    QCoreApplication::sendPostedEvents();
    return tyk::qt::log::Log::singleton()->toPlainText();
  }

  editortest::TempFolder folder;
  UrlRecorder recorder;
  bool ownLog = false;
};

TEST_F(HelpSystemTest, LookupRulesAndTheSharedAction) {
  HelpSystem* const help = HelpSystem::singleton();
  QAction* const action = help->helpAction("upload_project");
  EXPECT_TRUE(action->isEnabled());
  EXPECT_EQ(7, help->currentTopic());
  // A lookup changes the shared action for everyone who holds it: the pointer got for
  // upload_project is disabled now, since the latest context has no topic.
  EXPECT_EQ(action, help->helpAction("unknown")) << "every caller holds the same action";
  EXPECT_FALSE(action->isEnabled());

  struct Lookup {
    const char* context;
    int topic;
  };
  // The part from '|' up to the next '/' does not count: A|B/C is looked up as A/C and gives 2,
  // A|B as A and gives 1. In A/C|B the '|' comes after the slash and the result is 0, though A/C
  // alone gives 2.
  for (const Lookup& lookup :
       {Lookup{"A|B/C", 2}, Lookup{"A|B", 1}, Lookup{"A/C|B", 0}, Lookup{"A/C", 2}, Lookup{"Z|B", 0}}) {
    help->helpAction(lookup.context);
    EXPECT_EQ(lookup.topic, help->currentTopic()) << lookup.context;
    EXPECT_EQ(lookup.topic != 0, action->isEnabled()) << lookup.context;
  }
  help->showHelp(QStringLiteral("A|B"));
  EXPECT_EQ(0, help->currentTopic()) << "showHelp with a context knows no '|' rule";
}

TEST_F(HelpSystemTest, HelpOpensTheTopicsPageAndContentsTheIndex) {
  HelpSystem* const help = HelpSystem::singleton();
  // Each action is triggered right after its lookup, since the next lookup gives the same action
  // another topic.
  help->helpAction("upload_project")->trigger();
  help->helpAction("A|variant/C")->trigger();
  help->helpAction("A|variant")->trigger();
  canvo::Actions::singleton()->showHelpContentsAction.trigger();
  QUrl dialog = QUrl::fromLocalFile(page("blocks/a.html"));
  dialog.setFragment("dialog");
  const std::vector<QUrl> expected{QUrl::fromLocalFile(page("upload.html")), dialog,
                                   QUrl::fromLocalFile(page("blocks/a.html")),
                                   QUrl::fromLocalFile(page("index.html"))};
  EXPECT_EQ(expected, recorder.urls);
  EXPECT_FALSE(HelpSystem::init(4)) << "a second help system is refused";
}

TEST_F(HelpSystemTest, TheHelpFolderLiesBesideTheProgramFolderByDefault) {
  HelpSystem* const help = HelpSystem::singleton();
  const QString program = QCoreApplication::applicationDirPath();
  // An empty setting counts as none. For a program in /x/bin the default is /x/bin/../help, which
  // cleanPath turns into /x/help.
  QSettings().setValue("helpdir", QString());
  EXPECT_EQ(QUrl::fromLocalFile(QDir::cleanPath(program + "/../help/en/index.html")), help->helpUrl());
  // The folder is worked out when helpUrl is called, so the new setting counts without another
  // init, while topic 1 keeps the page read from the fixture's context file.
  QSettings().setValue("helpdir", QStringLiteral("../elsewhere/help"));
  EXPECT_EQ(QUrl::fromLocalFile(QDir::cleanPath(program + "/../elsewhere/help/en/blocks/a.html")),
            help->helpUrl(1))
      << "a relative setting is taken from the program folder";
}

TEST_F(HelpSystemTest, AMissingPageOrNoDesktopHandlerIsToldInTheMessagesWindow) {
  HelpSystem* const help = HelpSystem::singleton();
  help->helpAction("gone")->trigger();
  EXPECT_TRUE(recorder.urls.empty()) << "a missing page is not handed to the desktop";
  EXPECT_TRUE(messages().contains("The help page " + QDir::toNativeSeparators(page("blocks/gone.html")) +
                                  " does not exist."))
      << messages().toStdString();

  // The offscreen platform has no program for local files, as a desktop without a browser.
  QDesktopServices::unsetUrlHandler("file");
  // The page exists this time, so the failure comes from the desktop and gives a different
  // message. TearDown unsets the handler a second time, which has no effect.
  help->helpAction("upload_project")->trigger();
  EXPECT_TRUE(messages().contains("No program of the desktop opens the help page " +
                                  QDir::toNativeSeparators(page("upload.html")) + "."))
      << messages().toStdString();
}

// The language the user chose in the editor picks the help set: German pages while German is chosen,
// the English ones otherwise, for a topic, a dialog's section and the contents alike. A page missing
// from the chosen set is told, not replaced by the other language's page.
TEST_F(HelpSystemTest, TheChosenLanguagePicksTheHelpSet) {
  HelpSystem* const help = HelpSystem::singleton();
  editortest::writeFile(folder.path("translations.xml"),
                        "<translations><language fullName=\"English\" shortName=\"en\" actionName=\"English\"/>"
                        "<language fullName=\"German\" shortName=\"de\" actionName=\"Deutsch\"/></translations>");
  auto& languages = tyk::qt::translation::Manager::singleton();
  ASSERT_TRUE(languages.load(QFileInfo(folder.path("translations.xml"))));
  const auto openAll = [&] {
    help->helpAction("upload_project")->trigger();
    help->helpAction("A|variant/C")->trigger();
    canvo::Actions::singleton()->showHelpContentsAction.trigger();
  };
  struct Chosen {
    const char* language;
    const char* folder;
  };
  // German comes a second time after English, so a switch is shown in both directions on the same
  // help system, without another init in between.
  for (const Chosen& chosen : {Chosen{"de", "de"}, Chosen{"en", "en"}, Chosen{"de", "de"}}) {
    languages.setLanguage(QString::fromUtf8(chosen.language));
    recorder.urls.clear();
    openAll();
    EXPECT_EQ(QString::fromUtf8(chosen.folder), HelpSystem::helpLanguage());
    const std::vector<QUrl> expected{url("upload.html", chosen.folder), url("blocks/a.html#dialog", chosen.folder),
                                     url("index.html", chosen.folder)};
    EXPECT_EQ(expected, recorder.urls) << chosen.language;
  }
  recorder.urls.clear();
  // The loop ends with German chosen, and blocks/b.html exists below en alone.
  help->helpAction("english_only")->trigger();
  EXPECT_TRUE(recorder.urls.empty()) << "no English page stands in for a missing German one";
  EXPECT_TRUE(messages().contains("The help page " + QDir::toNativeSeparators(page("blocks/b.html", "de")) +
                                  " does not exist."))
      << messages().toStdString();
  // The language manager is a singleton and keeps its choice after the test, while the other tests
  // expect pages below en.
  languages.setLanguage(QStringLiteral("en"));
}

struct PageCase {
  const char* name;
  const char* page;
  const char* expected; // null: passed over
};

void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

class HelpPagesTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(HelpPagesTest, KeepsOnlyPagesInsideTheHelpFolder) {
  const PageCase& c = GetParam();
  // One content feeds both readers: readPages maps the number 4 to the page, and readTopics maps
  // the id to the number 4.
  const QByteArray content =
      "<h><topic id=\"a\"><main value=\"4\" page=\"" + QByteArray(c.page) + "\"/></topic></h>";
  const QMap<int, QString> pages = HelpSystem::readPages(content);
  if (c.expected) {
    EXPECT_EQ(QString::fromUtf8(c.expected), pages.value(4));
  } else {
    // A refused page has to be absent from the map; comparing values would not tell an absent
    // entry from an empty one.
    EXPECT_FALSE(pages.contains(4)) << pages.value(4).toStdString();
  }
  EXPECT_EQ(4, HelpSystem::readTopics(content).value("a")) << "the topic counts whatever its page";
}

// A kept page is a relative path below the help folder, with or without an anchor.
// blocks/../../x.html is passed over because it goes one level down and two up, which ends above
// the folder. An anchor needs a page in front of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpPagesTest,
    ::testing::Values(PageCase{"Plain", "index.html", "index.html"},
                      PageCase{"BelowWithAnchor", "blocks/x.html#dialog", "blocks/x.html#dialog"},
                      PageCase{"Empty", "", nullptr}, PageCase{"Absolute", "/etc/passwd", nullptr},
                      PageCase{"WayUp", "blocks/../../x.html", nullptr},
                      PageCase{"Scheme", "http://example.invalid/", nullptr},
                      PageCase{"Backslash", "..\\x.html", nullptr},
                      PageCase{"OnlyAnchor", "#dialog", nullptr}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// The help set the build writes answers the context of every caller with its own page.
struct CallerCase {
  const char* caller;
  const char* context;
  const char* page; // below en/, with its anchor
};

void PrintTo(const CallerCase& c, std::ostream* out) { *out << c.caller; }

// This fixture writes no help files of its own: helpdir points at the installed set.
// EDITOR_INSTALL_DIR has to be a string literal, since it is joined with the rest of the path at
// compile time.
class BuiltHelpTest : public ::testing::TestWithParam<CallerCase> {
protected:
  void SetUp() override {
    QSettings().setValue("helpdir", QStringLiteral(EDITOR_INSTALL_DIR "/help"));
    ASSERT_TRUE(HelpSystem::init(4));
    QDesktopServices::setUrlHandler("file", &recorder, "open");
  }
  void TearDown() override {
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_TRUE(HelpSystem::done());
    QSettings().remove("helpdir");
  }
  UrlRecorder recorder;
};

TEST_P(BuiltHelpTest, OpensTheCallersPage) {
  const CallerCase& c = GetParam();
  QAction* const action = HelpSystem::singleton()->helpAction(QString::fromUtf8(c.context));
  EXPECT_TRUE(action->isEnabled()) << c.context;
  action->trigger();
  const QString page = QString::fromUtf8(c.page);
  QUrl expected =
      QUrl::fromLocalFile(QStringLiteral(EDITOR_INSTALL_DIR "/help/en/") + page.section('#', 0, 0));
  // A null string leaves the URL without a fragment, while an empty one would set an empty
  // fragment and make it differ from the opened URL.
  expected.setFragment(page.section('#', 1).isEmpty() ? QString() : page.section('#', 1));
  EXPECT_EQ(std::vector<QUrl>{expected}, recorder.urls);
}

// Blocks pass their type id, '|' and a name that the lookup drops, and a dialog adds its section
// behind a slash. The Local Camera id is shared by a block and a device: its main page is the
// block's, while its dialog entry leads to the device's page. The empty context is a topic too and
// opens the page on global variables.
INSTANTIATE_TEST_SUITE_P(
    Callers, BuiltHelpTest,
    ::testing::Values(
        CallerCase{"BlockMenuLibraryEntryAndF1", "TYK GmbH Basic Addition|Addition",
                   "blocks/basic-addition.html"},
        CallerCase{"BlockDialog", "TYK GmbH Basic Addition|Addition/dialog",
                   "blocks/basic-addition.html#dialog"},
        CallerCase{"RobotBlock", "TYK GmbH Rovalo Drive System|Drive System",
                   "blocks/rovalo-drive-system.html"},
        CallerCase{"VariableBlock", "TYK GmbH Global Variable Reader Float|speed reader",
                   "blocks/global-variable-reader-float.html"},
        CallerCase{"BlockSharingItsDevicesId", "TYK GmbH Local Camera|camera", "blocks/local-camera.html"},
        CallerCase{"LibraryDevice", "TYK GmbH Rovalo", "devices/rovalo.html"},
        CallerCase{"LibraryGeneric", "Generic", "devices/generic.html"},
        CallerCase{"LibraryVariables", "", "global-variables.html"},
        CallerCase{"DeviceDialog", "TYK GmbH Local Camera/dialog", "devices/local-camera.html#dialog"},
        CallerCase{"DeviceDialogPage", "TYK GmbH Rovalo/dialog/manipulator",
                   "devices/rovalo.html#manipulator"},
        CallerCase{"RobotToolBar", "TYK GmbH Rovalo/dialog/toolbar", "devices/rovalo.html#toolbar"},
        CallerCase{"RobotBaseTab", "TYK GmbH Rovalo/dialog/base", "devices/rovalo.html#base"},
        CallerCase{"RobotWorldTab", "TYK GmbH Rovalo/dialog/world", "devices/rovalo.html#world"},
        CallerCase{"VariableManager", "global_variables", "global-variables.html"},
        CallerCase{"Uploader", "upload_project", "upload-project.html"}),
    [](const ::testing::TestParamInfo<CallerCase>& info) { return std::string(info.param.caller); });

// init succeeds without a context file, and lookups then return a disabled action. The first check
// needs a process without a help system, so it relies on the fixtures above having called done.
TEST(HelpSystemLifeTest, MissingFileLeavesEveryContextWithoutTopic) {
  QSettings().setValue("helpdir", QStringLiteral("/nonexistent/help"));
  EXPECT_FALSE(HelpSystem::done()) << "done before init is refused";
  ASSERT_TRUE(HelpSystem::init(4));
  EXPECT_FALSE(HelpSystem::singleton()->helpAction("upload_project")->isEnabled());
  EXPECT_TRUE(HelpSystem::done());
  QSettings().remove("helpdir");
}

} // namespace

#include "HelpSystemTest.moc"
