// Project files as the editor writes and reads them: the container, the root, the layout part,
// compression by name, failures and their log lines.
#include <csignal>
#include <cstdlib>
#include <string>

#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTranslator>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
#include "canvo/project/View.h"
#include "canvo/project/actions/AddGlobalVariable.h"
#include "canvo/project/actions/SetGlobalVariableValue.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/variablemanager/ValueText.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"
#include "tyk/qt/translation/NumberFormat.h"

using canvo::project::Project;

namespace {

// Returns the raw status of std::system, so 0 means that the shell ran the command and that it
// exited with 0. Callers compare with 0 only; a failed start (-1) and a failing command look the
// same to them.
int run(const QString& command) { return std::system(command.toLocal8Bit().constData()); }

// Single quotes keep the shell from splitting or expanding the path, for instance at spaces. The
// path itself must hold no single quote, since that would end the quoting early.
QString quoted(const QString& path) { return "'" + path + "'"; }

class ProjectFileTest : public ::testing::Test {
protected:
  // Gives each test a plain project plus one global variable, which is why reopened files are
  // expected to hold exactly one variable. The push also leaves the project modified until a test
  // saves it.
  void SetUp() override {
    project.createPlainProject();
    // The undo stack takes ownership of the command and runs its redo at once, so the variable
    // exists as soon as push returns.
    project.undoStack()->push(new canvo::project::actions::AddGlobalVariable("speed", "int16", &project));
  }

  // Saves the project and answers the file's bytes.
  QByteArray saved(const QString& name) {
    // Each call moves the project to the new file: its display name follows the last successful
    // save. Tests that look at the name afterwards depend on which save came last.
    const QString path = folder.path(name);
    // EXPECT instead of ASSERT, because a fatal assertion can only return from a void function.
    // After a failed save the helper goes on and reads whatever is at the path.
    EXPECT_TRUE(project.saveAs(QFileInfo(path))) << name.toStdString();
    return editortest::readFile(path);
  }

  // Writes the text as a file and tries to open it as a project.
  bool open(const QString& name, const QByteArray& text, Project& target, Project::TabMap* tabs = nullptr,
            int* current = nullptr) {
    // The text goes through a real file because createExistingProject takes a path. The two out
    // parameters are handed on as they are, so null reaches the project when a caller leaves them
    // out.
    const QString path = folder.path(name);
    editortest::writeFile(path, text);
    return target.createExistingProject(QFileInfo(path), tabs, current);
  }

  // Declared before the project and so destroyed after it: the folder object outlives the project
  // that was saved into it.
  editortest::TempFolder folder;
  Project project;
};

// The text between the root's start tag and its end.
QStringList rootAttributes(const QByteArray& text) {
  // Namespace declarations count as attributes here, and the names keep their order in the file. A
  // tag such as <md:model xmlns:md="a" xsi:b="c"> gives xmlns:md, xsi:b. Without a root tag the
  // capture is empty, and so is the list.
  const QString document = QString::fromUtf8(text);
  const QRegularExpressionMatch tag = QRegularExpression("<md:model([^>]*)>").match(document);
  QStringList names;
  QRegularExpressionMatchIterator it = QRegularExpression("([\\w:]+)=\"").globalMatch(tag.captured(1));
  while (it.hasNext()) {
    names << it.next().captured(1);
  }
  return names;
}

// Replaces every match, not just the first, and a dot also matches line breaks, so .* can span
// whole elements. The replacement may use \1 and \2 for captured groups. A pattern that matches
// nothing leaves the text as it was, without any error.
QByteArray replaced(QByteArray text, const QString& pattern, const QString& replacement) {
  QString document = QString::fromUtf8(text);
  document.replace(QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption), replacement);
  return document.toUtf8();
}

TEST_F(ProjectFileTest, SavedFileValidatesAndEndsWithTheLayoutPart) {
  // The capture has to exist before the save, since the line checked below is logged during it.
  editortest::LogCapture log;
  const QByteArray text = saved("project.vtp2");
  // xmllint exits with 0 only if the file is well-formed and valid against the schema. Its
  // messages are dropped, so a failure here shows the status alone; run the command by hand to see
  // the reason.
  EXPECT_EQ(0, run("xmllint --noout --schema " + quoted(editortest::schemaDir() + "/model.xsd") + " " +
                   quoted(folder.path("project.vtp2")) + " 2>/dev/null"));
  // The XML layer writes the element's own namespace first, then the attributes in name order.
  EXPECT_EQ("xmlns:md xmlns:dev xmlns:kv xmlns:var xmlns:xsi xsi:schemaLocation",
            rootAttributes(text).join(' ').toStdString());
  EXPECT_TRUE(text.contains("xsi:schemaLocation=\"http://vantel.invalid/schema/model model.xsd\""));
  const QString document = QString::fromUtf8(text);
  // The end anchor makes this a check of position as well as content: after the layout part only
  // the root's end tag and white space may follow, and inside it the subprograms come before the
  // charts.
  const QRegularExpression layoutLast("<md:layout>\\s*<md:sdfs>.*</md:sdfs>\\s*<md:sfcs>.*</md:sfcs>\\s*"
                                      "</md:layout>\\s*</md:model>\\s*$",
                                      QRegularExpression::DotMatchesEverythingOption);
  EXPECT_TRUE(layoutLast.match(document).hasMatch()) << text.toStdString();
  EXPECT_TRUE(log.contains("Uncompressed project saved to file \"" +
                           folder.path("project.vtp2").toStdString() + "\""));
  // The variable pushed in SetUp had made the project modified, so this shows that saving clears
  // the mark.
  EXPECT_FALSE(project.isModified());
  EXPECT_EQ("project.vtp2", project.displayName().toStdString());
}

// The name's ending picks the form: vtp2 is written as plain text, while vtpx and an ending the
// editor does not know are both written compressed.
TEST_F(ProjectFileTest, CompressedFilesUnzipToThePlainTextAndEveryFileOpensAgain) {
  editortest::LogCapture log;
  const QByteArray plain = saved("project.vtp2");
  saved("project.vtpx");
  saved("project.other");
  EXPECT_TRUE(
      log.contains("Compressed project saved to file \"" + folder.path("project.vtpx").toStdString() + "\""));
  for (const QString name : {"project.vtpx", "project.other"}) {
    const QString unzipped = folder.path(name + ".txt");
    // Fatal on failure, because the comparison below would otherwise read a missing or partial
    // file and hide the real cause.
    ASSERT_EQ(0, run("zcat " + quoted(folder.path(name)) + " > " + quoted(unzipped)));
    EXPECT_EQ(plain, editortest::readFile(unzipped)) << name.toStdString();
  }
  for (const QString name : {"project.vtp2", "project.vtpx", "project.other"}) {
    Project reopened;
    EXPECT_TRUE(reopened.createExistingProject(QFileInfo(folder.path(name)))) << name.toStdString();
    // The one variable comes from SetUp; the subprogram and the two devices come from
    // createPlainProject.
    EXPECT_EQ(1, reopened.globalVariables().size());
    EXPECT_EQ(1, reopened.sdfModels().size());
    EXPECT_EQ(2, reopened.devices().size());
    EXPECT_FALSE(reopened.isModified());
    EXPECT_FALSE(reopened.isEmpty());
  }
}

TEST_F(ProjectFileTest, AnUnchangedProjectSavesToTheSameBytes) {
  const QByteArray first = saved("first.vtp2");
  EXPECT_EQ(first, saved("second.vtp2"));
  EXPECT_EQ(first, project.saveToMem());

  // A read project adds an empty settings group of its own; from then on it stays the same too.
  Project reopened;
  // The reopened project is compared with its own later saves and not with first.vtp2, because the
  // settings group it adds makes its first save differ from the file it was read from.
  ASSERT_TRUE(reopened.createExistingProject(QFileInfo(folder.path("first.vtp2"))));
  ASSERT_TRUE(reopened.saveAs(QFileInfo(folder.path("third.vtp2"))));
  // A compressed save is put between the two plain ones to show that it leaves nothing behind that
  // changes the next plain text.
  ASSERT_TRUE(reopened.saveAs(QFileInfo(folder.path("fourth.vtpx"))));
  ASSERT_TRUE(reopened.saveAs(QFileInfo(folder.path("fourth.vtp2"))));
  EXPECT_EQ(editortest::readFile(folder.path("third.vtp2")),
            editortest::readFile(folder.path("fourth.vtp2")));
  EXPECT_EQ(editortest::readFile(folder.path("fourth.vtp2")), reopened.saveToMem());
}

// The language chosen changes what the editor shows, never what a project file holds: a project
// saved with German chosen opens and saves unchanged with English chosen, and the other way round.
TEST_F(ProjectFileTest, AProjectSavedInOneLanguageOpensUnchangedInTheOther) {
  QTranslator german;
  ASSERT_TRUE(german.load(QStringLiteral(EDITOR_TRANSLATIONS_DIR "/canvo_de.qm")));
  // Opens one file in a fresh project, saves it under another name and answers the new bytes. It
  // uses whichever translator and default locale are set when it is called, so the order of the
  // calls below matters.
  const auto resave = [this](const QString& from, const QString& to) {
    Project reopened;
    EXPECT_TRUE(reopened.createExistingProject(QFileInfo(folder.path(from)))) << from.toStdString();
    EXPECT_TRUE(reopened.saveAs(QFileInfo(folder.path(to)))) << to.toStdString();
    return editortest::readFile(folder.path(to));
  };
  // Translator and default locale must both be set before the project is made: the name of its
  // first step is taken from the translation at that moment and then stays in the project as data.
  QCoreApplication::installTranslator(&german);
  QLocale::setDefault(tyk::qt::translation::NumberFormat::localeOf(QStringLiteral("de")));
  Project made;
  made.createPlainProject();
  made.undoStack()->push(new canvo::project::actions::AddGlobalVariable("speed", "int16", &made));
  // A number typed as a German user types it is kept in the C form.
  made.undoStack()->push(new canvo::project::actions::AddGlobalVariable("ratio", "float", &made));
  // With the German default locale the comma is the decimal separator, so "1,5" is read as one and
  // a half and has to appear in the file as 1.5.
  made.undoStack()->push(new canvo::project::actions::SetGlobalVariableValue(
      made.getGlobalVariable("ratio"), canvo::variablemanager::valueFromText("float", "1,5", nullptr)));
  ASSERT_TRUE(made.saveAs(QFileInfo(folder.path("german.vtp2"))));
  // Back to the C locale before anything is reopened. From here on only the translator is
  // switched.
  QLocale::setDefault(QLocale::c());
  QCoreApplication::removeTranslator(&german);
  const QByteArray first = editortest::readFile(folder.path("german.vtp2"));
  EXPECT_TRUE(first.contains("Schritt1")) << "a new project's step is named in the chosen language";
  EXPECT_TRUE(first.contains("1.5") && !first.contains("1,5")) << first.toStdString();
  const QByteArray english = resave("german.vtp2", "english.vtp2");
  QCoreApplication::installTranslator(&german);
  const QByteArray germanAgain = resave("english.vtp2", "german_again.vtp2");
  QCoreApplication::removeTranslator(&german);
  // The first reopened save is the reference, not german.vtp2, since reading a project adds the
  // settings group once. After that, all further saves have to match byte for byte.
  EXPECT_EQ(english, germanAgain);
  EXPECT_TRUE(english.contains("Schritt1")) << "reopened in English, the project keeps its names";
  EXPECT_EQ(germanAgain, resave("german_again.vtp2", "english_again.vtp2"));
  // German words of the editor's own display. Finding one in the file would mean that translated
  // text was saved as project data, unlike the step's name, which belongs there.
  for (const char* shown : {"Hauptprogramm", "Variablen", "Unbenannt"}) {
    EXPECT_FALSE(english.contains(shown)) << shown;
  }
}

// The md:sdf elements of the part that starts with `section` ("<md:sdfs>" of the model part or
// "<md:layout>"), by the program identifier each names.
QStringList sdfOrder(const QByteArray& text, const QString& section) {
  const QString document = QString::fromUtf8(text);
  const int start = document.indexOf(section);
  // The layout part is the last one in the root, so its section may run to the end of the
  // document. The model part's list ends at the first closing tag after its start, which keeps the
  // layout's own md:sdfs out.
  const int end =
      section == QLatin1String("<md:layout>") ? document.size() : document.indexOf("</md:sdfs>", start);
  // The model part defines a subprogram by md:id, while the layout refers to it by md:sdfmodel.
  // Both patterns capture the same identifiers, so the two lists can be compared directly.
  const QRegularExpression id(section == QLatin1String("<md:layout>") ? "<md:sdf md:sdfmodel=\"([^\"]+)\""
                                                                      : "<md:sdf md:id=\"([^\"]+)\"");
  QStringList ids;
  QRegularExpressionMatchIterator it = id.globalMatch(document.mid(start, end - start));
  while (it.hasNext()) {
    ids << it.next().captured(1);
  }
  return ids;
}

// Subprograms made in another order than their names': the layout lists them as the model part
// does, so a project saved, opened and saved again without a change is the same file.
TEST_F(ProjectFileTest, SeveralSubprogramsSaveInOneOrderAcrossOpens) {
  const auto model = project.morlinProject();
  // Deliberately not in alphabetical order, so that a layout sorted by name would differ from one
  // in the model's order.
  for (const char* name : {"Zeta", "Mid", "Alpha", "Omega", "Beta"}) {
    model->addSDFModel(morlin::sdf::Model::create(model.get(), util::XmlString(name)));
  }
  const QByteArray first = saved("first.vtp2");
  const QStringList programs = sdfOrder(first, "<md:sdfs>");
  // Five subprograms added here plus the one of the plain project.
  ASSERT_EQ(6, programs.size()) << first.toStdString();
  EXPECT_EQ(programs.join(' ').toStdString(), sdfOrder(first, "<md:layout>").join(' ').toStdString());

  QByteArray previous = first;
  // Round 0 reads first.vtp2 and writes again.vtp2; rounds 1 and 2 read again.vtp2 and write over
  // it. Each round uses a new project, so nothing is carried over in memory.
  for (int round = 0; round < 3; ++round) {
    Project reopened;
    ASSERT_TRUE(
        reopened.createExistingProject(QFileInfo(folder.path(round == 0 ? "first.vtp2" : "again.vtp2"))));
    ASSERT_TRUE(reopened.saveAs(QFileInfo(folder.path("again.vtp2"))));
    const QByteArray again = editortest::readFile(folder.path("again.vtp2"));
    EXPECT_EQ(programs.join(' ').toStdString(), sdfOrder(again, "<md:layout>").join(' ').toStdString())
        << "round " << round;
    // Round 0 is left out because the first reading adds the settings group. From round 1 on, the
    // bytes must equal those of the round before.
    if (round > 0) {
      EXPECT_TRUE(previous == again) << "round " << round << ": the file changed without a change";
    }
    previous = again;
  }
}

TEST_F(ProjectFileTest, TabsAreRestoredWhenBothOutParametersAreGiven) {
  const editortest::DisplayActionsGuard actionsGuard;
  // The fixture's project goes first and closes the view.
  auto* const view = new canvo::project::View(&project);
  const auto subprogram = project.sdfModels().at(0)->subprogram();
  view->on_raiseView(subprogram, true);
  const QByteArray text = saved("tabs.vtp2");

  Project::TabMap tabs;
  // Neither a tab of this project nor the -1 that stands for none, so the check below proves that
  // the value was really written.
  int current = 7;
  Project reopened;
  ASSERT_TRUE(open("tabs2.vtp2", text, reopened, &tabs, &current));
  ASSERT_EQ(1, tabs.size());
  // The map's key is the tab's number; number 1 is the first tab after the chart.
  EXPECT_EQ("Step1", tabs.value(1)->getName().toStdString());
  EXPECT_EQ(1, current);

  // An old entry that the next call has to clear. With only one out parameter given no tabs are
  // restored, but the one given is still reset: the map to empty, the number to -1.
  tabs.insert(5, subprogram);
  Project onlyMap;
  ASSERT_TRUE(open("tabs3.vtp2", text, onlyMap, &tabs, nullptr));
  EXPECT_TRUE(tabs.isEmpty());
  Project onlyCurrent;
  ASSERT_TRUE(open("tabs4.vtp2", text, onlyCurrent, nullptr, &current));
  EXPECT_EQ(-1, current);

  // The chart's tab is tab 0.
  view->setCurrentIndex(0);
  Project chartCurrent;
  ASSERT_TRUE(open("tabs5.vtp2", saved("tabs5.vtp2"), chartCurrent, &tabs, &current));
  EXPECT_EQ(0, current);
  EXPECT_EQ(1, tabs.size());
}

// Tab numbers that are no tab, and identifiers that name nothing, are passed over.
struct LenientCase {
  const char* name;
  const char* pattern;
  const char* replacement;
  // The number of subprogram tabs expected after opening. Opening itself has to succeed in each
  // case.
  int tabs;
};

class ProjectFileLenientTest : public ProjectFileTest, public ::testing::WithParamInterface<LenientCase> {};

TEST_P(ProjectFileLenientTest, IsPassedOver) {
  const editortest::DisplayActionsGuard actionsGuard;
  // The fixture's project goes first and closes the view.
  auto* const view = new canvo::project::View(&project);
  view->on_raiseView(project.sdfModels().at(0)->subprogram(), false);
  // Raising the subprogram comes before the save, because that is what puts the md:tab="1" into
  // the file that several of the patterns look for.
  const QByteArray text = replaced(saved("lenient.vtp2"), GetParam().pattern, GetParam().replacement);
  Project::TabMap tabs;
  int current = -1;
  Project reopened;
  ASSERT_TRUE(open("lenient2.vtp2", text, reopened, &tabs, &current)) << text.toStdString();
  EXPECT_EQ(GetParam().tabs, tabs.size());
  EXPECT_EQ(1, reopened.sdfModels().size());
  // Holds for the cases without a usable layout entry too: the editing model must be there even if
  // the file gives no layout for the subprogram.
  EXPECT_TRUE(reopened.sdfModels().at(0)) << "every subprogram has an editing model";
  EXPECT_TRUE(reopened.sfcModel());
}

// TabAsIs changes nothing and shows that the untouched file yields one tab. 99999999999 is above
// 2147483647, the largest 32-bit int, so it cannot be a tab number. An unknown chart keeps the
// count at 1, since the subprogram's entry is left alone.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ProjectFileLenientTest,
    ::testing::Values(
        LenientCase{"TabAsIs", "md:tab=\"1\"", "md:tab=\"1\"", 1},
        LenientCase{"TabNoNumber", "md:tab=\"1\"", "md:tab=\"abc\"", 0},
        LenientCase{"TabNegative", "md:tab=\"1\"", "md:tab=\"-3\"", 0},
        LenientCase{"TabTooLarge", "md:tab=\"1\"", "md:tab=\"99999999999\"", 0},
        LenientCase{"UnknownSubprogram", "md:sdfmodel=\"[^\"]*\"", "md:sdfmodel=\"nothing\"", 0},
        LenientCase{"UnknownChart", "md:sfcmodel=\"[^\"]*\"", "md:sfcmodel=\"nothing\"", 1},
        LenientCase{"NoSubprogramLayout", "(<md:layout>\\s*<md:sdfs>).*(</md:sdfs>)", "\\1\\2", 0},
        LenientCase{"NoSpaceBetweenLayouts", "</md:sdf>\\s*", "</md:sdf>", 1}),
    [](const ::testing::TestParamInfo<LenientCase>& info) { return std::string(info.param.name); });

// Documents that are no project documents of the editor.
struct BrokenCase {
  const char* name;
  const char* pattern;
  const char* replacement;
  const char* message; ///< a part of the error line's message; empty for any
};

class ProjectFileBrokenTest : public ProjectFileTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(ProjectFileBrokenTest, IsAnErrorAndLeavesNoProject) {
  const QByteArray text = replaced(saved("broken.vtp2"), GetParam().pattern, GetParam().replacement);
  // Guards the test itself: if the written form changes and a pattern no longer matches, the text
  // would stay intact and the case would test nothing. It relies on unchanged projects saving to
  // the same bytes.
  ASSERT_NE(text, saved("unbroken.vtp2"));
  editortest::LogCapture log;
  Project reopened;
  int added = 0;
  // Counts announcements during loading. It must stay 0, so listeners never hear of a device from
  // a file that then turns out to be broken.
  QObject::connect(&reopened, &Project::deviceAdded, [&added] { ++added; });
  Project::TabMap tabs;
  // Starts at a plausible tab number, so that the -1 expected below can only come from the failed
  // opening.
  int current = 3;
  EXPECT_FALSE(open("broken2.vtp2", text, reopened, &tabs, &current));
  EXPECT_TRUE(log.contains("Error loading file \"" + folder.path("broken2.vtp2").toStdString() + "\": "))
      << text.toStdString();
  EXPECT_TRUE(log.contains(GetParam().message)) << text.toStdString();
  EXPECT_FALSE(reopened.morlinProject());
  EXPECT_TRUE(reopened.devices().isEmpty());
  EXPECT_TRUE(reopened.globalVariables().isEmpty());
  EXPECT_FALSE(reopened.sfcModel());
  EXPECT_EQ(nullptr, reopened.skill());
  EXPECT_EQ(0, added);
  EXPECT_TRUE(tabs.isEmpty());
  EXPECT_EQ(-1, current);
}

// The lazy .*? stops at the first closing tag, so a case removes or doubles one list and leaves
// its neighbour as it is. NoUnitList puts the nets element back, so that only the units are
// missing.
INSTANTIATE_TEST_SUITE_P(
    Documents, ProjectFileBrokenTest,
    ::testing::Values(
        BrokenCase{"NoLayout", "<md:layout>.*</md:layout>", "", "Error fetching child element 'md:layout'."},
        BrokenCase{"TwoLayouts", "(<md:layout>.*</md:layout>)", "\\1\\1", ""},
        BrokenCase{"NoSdfs", "<md:layout>\\s*<md:sdfs>.*?</md:sdfs>", "<md:layout>",
                   "Error fetching child element 'md:sdfs'."},
        BrokenCase{"TwoSdfs", "<md:layout>\\s*(<md:sdfs>.*?</md:sdfs>)", "<md:layout>\\1\\1", ""},
        BrokenCase{"NoSfcs", "(<md:layout>\\s*<md:sdfs>.*?</md:sdfs>)\\s*<md:sfcs>.*?</md:sfcs>", "\\1",
                   "Error fetching child element 'md:sfcs'."},
        BrokenCase{"TwoSfcs", "(<md:layout>\\s*<md:sdfs>.*?</md:sdfs>)\\s*(<md:sfcs>.*?</md:sfcs>)",
                   "\\1\\2\\2", ""},
        BrokenCase{"NoUnitList", "<md:units/>\\s*<md:nets/>", "<md:nets/>",
                   "Error fetching child element 'md:units'."},
        BrokenCase{"NotXml", "</md:model>", "", ""},
        BrokenCase{"ForeignRoot", "<md:model ", "<md:other ", ""}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST_F(ProjectFileTest, MissingFileIsAnErrorLine) {
  editortest::LogCapture log;
  Project reopened;
  EXPECT_FALSE(reopened.createExistingProject(QFileInfo(folder.path("missing.vtp2"))));
  EXPECT_TRUE(log.contains("Error loading file \"" + folder.path("missing.vtp2").toStdString() + "\": "));
}

TEST_F(ProjectFileTest, FailedSaveLeavesTheProjectAsItWas) {
  // Gives the project a file and clears the modified mark, so there is a known state that the
  // failed save must keep.
  saved("kept.vtp2");
  project.undoStack()->push(new canvo::project::actions::AddGlobalVariable("other", "int16", &project));
  ASSERT_TRUE(project.isModified());
  // A folder with the target's name makes the write fail without depending on access rights, which
  // would not stop a test run as root.
  ASSERT_TRUE(QDir(folder.path("")).mkdir("blocked.vtp2"));
  editortest::LogCapture log;
  EXPECT_FALSE(project.saveAs(QFileInfo(folder.path("blocked.vtp2"))));
  EXPECT_TRUE(log.contains("Error writing to file \"" + folder.path("blocked.vtp2").toStdString() + "\": "));
  EXPECT_TRUE(project.isModified());
  EXPECT_EQ("kept.vtp2", project.displayName().toStdString());

  // This project has never been saved and so has no file name; save fails, and the error line
  // shows an empty path.
  Project unsaved;
  unsaved.createPlainProject();
  EXPECT_FALSE(unsaved.save());
  EXPECT_TRUE(log.contains("Error writing to file \"\""));
}

TEST_F(ProjectFileTest, FullDiskLeavesTheOldFileAndTheProjectModified) {
  const QByteArray old = saved("limited.vtpx");
  project.undoStack()->push(new canvo::project::actions::AddGlobalVariable("other", "int16", &project));
  // A file size limit below the project's size: the write fails with EFBIG instead of a signal.
  struct rlimit previous;
  ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &previous));
  // Ignored before the limit is lowered, as the default action of SIGXFSZ ends the process. The
  // old handler is kept so that it can be put back.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = previous;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again without special rights.
  limit.rlim_cur = 64;
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
  editortest::LogCapture log;
  // The result is only stored here and checked after the limit is restored, because the limit
  // holds for each file the process writes, including test output sent to a file.
  const bool written = project.saveAs(QFileInfo(folder.path("limited.vtpx")));
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, handler);
  EXPECT_FALSE(written);
  EXPECT_TRUE(log.contains("Error writing to file \"" + folder.path("limited.vtpx").toStdString() + "\": "));
  EXPECT_TRUE(project.isModified());
  // The earlier file must survive whole: neither cut to 64 bytes nor partly overwritten.
  EXPECT_EQ(old, editortest::readFile(folder.path("limited.vtpx")));
}

TEST_F(ProjectFileTest, SubprogramsRemovedForUndoAreNotWritten) {
  const auto subprogram = project.sdfModels().at(0)->subprogram();
  // Kept to compare identity after the undo: the same object has to return, not a new one with
  // equal content.
  const auto model = project.sdfModels().at(0);
  project.removeSDFModel(subprogram, false);
  const QByteArray text = saved("removed.vtp2");
  // The plain project has a single subprogram, so once it is removed no layout entry may be left
  // at all.
  EXPECT_FALSE(text.contains("<md:sdf md:sdfmodel")) << text.toStdString();
  project.undoStack()->undo();
  EXPECT_EQ(model, project.getModelController(subprogram)) << "undo brings back the same editing model";
  EXPECT_TRUE(saved("back.vtp2").contains("<md:sdf md:sdfmodel"));
}

} // namespace
