// The editor's global actions: every action's text, tool tip, shortcut, states and group as one
// table; the links between actions; the German texts and the editing shortcuts bound again.
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QSettings>
#include <QTranslator>

#include <gtest/gtest.h>

#include "canvo/Actions.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "tyk/qt/translation/Manager.h"

using canvo::Actions;

namespace {

// The exclusive group an action is expected to belong to. groupOf() turns the value into the real
// group, so the table itself needs no pointer into the singleton.
enum class Group { None, Mode, Skill };

// The expected state of one action. The pointer to member is applied to the Actions object only
// when a test reads the action, so the rows can be built without one. The name labels failures and
// is also the key by which the German texts are matched.
struct Row {
  const char* name;
  QAction Actions::*member;
  // Held as UTF-8 and compared including the ampersand, which marks the mnemonic letter in a menu.
  // Moving the ampersand in an action's text therefore means changing the row too.
  const char* text;
  const char* toolTip; // empty: none set
  // An empty string expects that no shortcut is set. The standard editing keys are written through
  // QKeySequence's standard keys, so the row expects whatever the platform binds to them.
  QString shortcut;
  bool checkable;
  // In each of the two groups exactly one row is checked, the simulation mode and the easy level,
  // as fits an exclusive group.
  bool checked;
  bool enabled;
  Group group;
};

// The actions as they stand after start-up with no project open: the Save and paste actions
// disabled, the upload waiting for a robot, the whole-selection actions waiting for a project,
// "Show &Connector Values" checked in a new profile.
std::vector<Row> rows() {
  // The order of the rows matters: the first test compares row i with child i of the Actions
  // object, so a new action needs its row at the position where it becomes a child. Where two
  // actions share a text, such as copyAction and copyGlobalAction, at most one of them has the
  // shortcut.
  return {
      {"newProjectAction", &Actions::newProjectAction, "&New", "Create new project",
       QKeySequence(QKeySequence::New).toString(), false, false, true, Group::None},
      {"openAction", &Actions::openAction, "&Open...", "Load project from file",
       QKeySequence(QKeySequence::Open).toString(), false, false, true, Group::None},
      {"saveAction", &Actions::saveAction, "&Save", "Save current project to file",
       QKeySequence(QKeySequence::Save).toString(), false, false, false, Group::None},
      {"saveAsAction", &Actions::saveAsAction, "Save &As...", "Save current project to another location",
       QKeySequence(QStringLiteral("Ctrl+Shift+S")).toString(), false, false, false, Group::None},
      {"settingsAction", &Actions::settingsAction, "Se&ttings...",
       "Display the settings of the current project", QString(), false, false, true, Group::None},
      {"closeTabAction", &Actions::closeTabAction, "Close &Tab", "Close the current tab", QString(), false,
       false, true, Group::None},
      {"quitAction", &Actions::quitAction, "E&xit", "Shut down the application",
       QKeySequence(QStringLiteral("Ctrl+Q")).toString(), false, false, true, Group::None},
      {"importSdfAction", &Actions::importSdfAction, "&Subprogram From Existing Project...",
       "Import one or more subprograms from another project into this project", QString(), false, false, true,
       Group::None},
      {"exportProjectAction", &Actions::exportProjectAction, "&Project...",
       "Export the project to a PDF or PostScript file", QString(), false, false, true, Group::None},
      {"exportProgramAction", &Actions::exportProgramAction, "&Current Program...",
       "Export the current program to a PDF, PostScript or image file", QString(), false, false, true,
       Group::None},
      {"newSdfAction", &Actions::newSdfAction, "Create new subprogram", "", QString(), false, false, true,
       Group::None},
      {"cutAction", &Actions::cutAction, "&Cut", "Cut selection to clipboard",
       QKeySequence(QKeySequence::Cut).toString(), false, false, true, Group::None},
      // Shown by the diagram's context menus: a text like the Edit menu's Copy.
      {"copyAction", &Actions::copyAction, "C&opy", "Copy selection to clipboard", QString(), false, false,
       true, Group::None},
      {"copyGlobalAction", &Actions::copyGlobalAction, "C&opy", "Copy selection to clipboard",
       QKeySequence(QKeySequence::Copy).toString(), false, false, true, Group::None},
      {"pasteAction", &Actions::pasteAction, "&Paste", "Paste clipboard content",
       QKeySequence(QKeySequence::Paste).toString(), false, false, false, Group::None},
      {"pasteHereAction", &Actions::pasteHereAction, "&Paste", "", QString(), false, false, false,
       Group::None},
      {"removeAction", &Actions::removeAction, "&Delete", "Delete selection",
       QKeySequence(QKeySequence::Delete).toString(), false, false, true, Group::None},
      {"removeBranchAction", &Actions::removeBranchAction, "D&elete whole branch", "", QString(), false,
       false, true, Group::None},
      {"selectAllAction", &Actions::selectAllAction, "Select &All", "", QString(), false, false, true,
       Group::None},
      {"selectAllGlobalAction", &Actions::selectAllGlobalAction, "Select &All", "",
       QKeySequence(QKeySequence::SelectAll).toString(), false, false, false, Group::None},
      {"clearSelectionAction", &Actions::clearSelectionAction, "C&lear Selection",
       "Deselect all items in the current view", QString(), false, false, true, Group::None},
      {"clearSelectionGlobalAction", &Actions::clearSelectionGlobalAction, "C&lear Selection",
       "Clear the selection", QString(), false, false, false, Group::None},
      {"simulationModeAction", &Actions::simulationModeAction, "Si&mulation Mode",
       "Switch to simulation mode", QString(), true, true, true, Group::Mode},
      {"interpretationModeAction", &Actions::interpretationModeAction, "&Interpretation Mode",
       "Switch to interpretation mode", QString(), true, false, true, Group::Mode},
      {"codeGenerationModeAction", &Actions::codeGenerationModeAction, "&Code Generation Mode",
       "Switch to code generation mode", QString(), true, false, true, Group::Mode},
      {"closeAllDocumentsAction", &Actions::closeAllDocumentsAction, "Close All &Documents", "", QString(),
       false, false, true, Group::None},
      {"closeAllDialogsAction", &Actions::closeAllDialogsAction, "Close All D&ialogs", "", QString(), false,
       false, true, Group::None},
      {"dynamicHelpAction", &Actions::dynamicHelpAction, "Dynamic Help", "",
       QKeySequence(QStringLiteral("F1")).toString(), false, false, true, Group::None},
      {"showHelpContentsAction", &Actions::showHelpContentsAction, "&Contents",
       "Display the contents of the online help", QKeySequence(QStringLiteral("Ctrl+Alt+F1")).toString(),
       false, false, true, Group::None},
      {"demoProjectsAction", &Actions::demoProjectsAction, "&Demonstration projects...",
       "Display a list of demonstration projects", QString(), false, false, true, Group::None},
      {"showAboutDialogAction", &Actions::showAboutDialogAction, "&About canvo_project_tests...", "",
       QString(), false, false, true, Group::None},
      {"onTheWebAction", &Actions::onTheWebAction, "ROVALO ® View on Internet...", "", QString(), false,
       false, true, Group::None},
      {"simraOnTheWebAction", &Actions::simraOnTheWebAction, "Rovalo® Simra Pro on Internet...", "",
       QString(), false, false, true, Group::None},
      {"uploadCurrentProgramAction", &Actions::uploadCurrentProgramAction, "",
       "Upload current program to Rovalo®", QString(), false, false, false, Group::None},
      {"magnifierAction", &Actions::magnifierAction, "Magnifier", "", QString(), true, false, true,
       Group::None},
      {"disableMagnifierAction", &Actions::disableMagnifierAction, "Disable magnifier", "",
       QKeySequence(QStringLiteral("Escape")).toString(), false, false, true, Group::None},
      {"zoomInAction", &Actions::zoomInAction, "Zoom in", "",
       QKeySequence(QStringLiteral("Shift+F3")).toString(), false, false, true, Group::None},
      {"zoomOutAction", &Actions::zoomOutAction, "Zoom out", "",
       QKeySequence(QStringLiteral("F3")).toString(), false, false, true, Group::None},
      {"fitAction", &Actions::fitAction, "Fit", "", QKeySequence(QStringLiteral("F")).toString(), false,
       false, true, Group::None},
      {"messagesWindowAction", &Actions::messagesWindowAction, "&Messages Window", "", QString(), true, false,
       true, Group::None},
      {"showDataAction", &Actions::showDataAction, "Show &Connector Values",
       "Show/hide function block connector values", QKeySequence(QStringLiteral("Ctrl+D")).toString(), true,
       true, true, Group::None},
      {"showToolTipsAction", &Actions::showToolTipsAction, "Show Connector &Descriptions",
       "Show/hide function block connector descriptions", QKeySequence(QStringLiteral("Ctrl+T")).toString(),
       true, false, true, Group::None},
      {"deviceManagerAction", &Actions::deviceManagerAction, "&Device Manager",
       "Show/hide the device manager", QString(), true, false, true, Group::None},
      {"undoListAction", &Actions::undoListAction, "&Undo List", "", QString(), true, false, true,
       Group::None},
      {"protectAction", &Actions::protectAction, "Protect project", "", QString(), false, false, true,
       Group::None},
      {"easyAction", &Actions::easyAction, "&Easy", "Switch to easy user interface", QString(), true, true,
       true, Group::Skill},
      {"mediumAction", &Actions::mediumAction, "&Medium", "Switch to medium difficult user interface",
       QString(), true, false, true, Group::Skill},
      {"advancedAction", &Actions::advancedAction, "&Advanced", "Switch to advanced user interface",
       QString(), true, false, true, Group::Skill},
      {"optionsAction", &Actions::optionsAction, "&Preferences...", "", QString(), false, false, true,
       Group::None},
      {"generateCodeAction", &Actions::generateCodeAction, "&Generate code...",
       "Generate code for the current program", QString(), false, false, true, Group::None},
      {"startMainProgramAction", &Actions::startMainProgramAction, "&Start Main Program",
       "Start the main program", QString(), false, false, true, Group::None},
      {"startCurrentProgramAction", &Actions::startCurrentProgramAction, "S&tart Current Program",
       "Start the current program", QString(), false, false, true, Group::None},
      {"startAction", &Actions::startAction, "&Start",
       "Start execution of the program (hold mouse button pressed for more options)", QString(), false, false,
       true, Group::None},
      {"suspendAction", &Actions::suspendAction, "S&uspend", "Suspend execution of the program", QString(),
       false, false, true, Group::None},
      {"terminateAction", &Actions::terminateAction, "&Terminate", "Terminate execution of the program",
       QString(), false, false, true, Group::None},
      {"checkForUpdatesAction", &Actions::checkForUpdatesAction, "Check For &Updates", "", QString(), false,
       false, true, Group::None},
      {"undoAction", &Actions::undoAction, "&Undo", "Undo last action",
       QKeySequence(QKeySequence::Undo).toString(), false, false, false, Group::None},
      {"redoAction", &Actions::redoAction, "&Redo", "Restore last action undone",
       QKeySequence(QKeySequence::Redo).toString(), false, false, false, Group::None},
      {"showShadowAction", &Actions::showShadowAction, "Show shadow", "", QString(), true, false, true,
       Group::None},
  };
}

// Gives the address of the singleton's group for comparison by identity. For Group::None it gives
// null, which is also what QAction::actionGroup() returns for an action outside any group.
QActionGroup* groupOf(Group group) {
  Actions* const actions = Actions::singleton();
  return group == Group::Mode ? &actions->modeGroup : group == Group::Skill ? &actions->skillGroup : nullptr;
}

} // namespace

// Checks the start-up state, so it has to run before the tests that change the shared actions. The
// next test, for example, leaves showDataAction unchecked, while its row expects it checked.
// googletest runs the tests of a suite in the order of their definition unless told to shuffle
// them.
TEST(ActionsTest, EveryActionStartsAsTheTableSays) {
  Actions* const actions = Actions::singleton();
  canvo::project::Manager::init();
  // The paste state is set here rather than assumed, so that the rows for pasting are compared
  // with a known state.
  actions->setPasteEnabled(false);
  const std::vector<Row> table = rows();
  // Both counts are assertions because the loop uses one index for the table and the list of
  // children: with 60 rows and 59 children, the last round would read past the end of the list.
  // Adding an action means raising both numbers.
  ASSERT_EQ(59u, table.size());
  // The 59 actions are the object's children in table order.
  const QList<QAction*> children = actions->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
  // An action that was added as a member but not given the Actions object as its parent would be
  // missing from the list and fail here, even if its row were correct.
  ASSERT_EQ(59, children.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Row& row = table[i];
    // Lives for one round of the loop, so each failure below is reported with the name of its row.
    SCOPED_TRACE(row.name);
    const QAction& action = actions->*row.member;
    // Compares addresses, not contents. Actions with the same text, such as the two for copying,
    // could otherwise change places unnoticed.
    EXPECT_EQ(children.at(static_cast<int>(i)), &action) << "table order";
    EXPECT_EQ(QString::fromUtf8(row.text), action.text());
    // Without a tool tip of its own, a QAction answers with one derived from its text, "Select
    // All" for "Select &All". An empty entry therefore skips the comparison instead of expecting
    // an empty string.
    if (*row.toolTip) {
      EXPECT_EQ(QString::fromUtf8(row.toolTip), action.toolTip());
    }
    // Both sides are in QKeySequence's portable text form, which does not depend on the user's
    // language, so "Ctrl+Shift+S" compares equal under any translation.
    EXPECT_EQ(row.shortcut, action.shortcut().toString());
    EXPECT_EQ(row.checkable, action.isCheckable());
    EXPECT_EQ(row.checked, action.isChecked());
    EXPECT_EQ(row.enabled, action.isEnabled());
    // A row with Group::None demands null, so an action that slipped into one of the groups is
    // found as well.
    EXPECT_EQ(groupOf(row.group), action.actionGroup());
  }
  EXPECT_TRUE(actions->modeGroup.isExclusive());
  EXPECT_TRUE(actions->skillGroup.isExclusive());
}

// Follows the pair (values, descriptions) through four triggers: from (off, off) to (off, on),
// then (on, off), (off, on) and finally (off, off). Checking one action unchecks the other, but
// unchecking one does not check the other.
TEST(ActionsTest, ConnectorValuesAndDescriptionsExcludeEachOther) {
  Actions* const actions = Actions::singleton();
  // setChecked() gives a known start without emitting triggered(). The steps below use trigger(),
  // which toggles the action and emits the signal as a user's click would.
  actions->showDataAction.setChecked(false);
  actions->showToolTipsAction.setChecked(false);
  actions->showToolTipsAction.trigger();
  actions->showDataAction.trigger();
  EXPECT_TRUE(actions->showDataAction.isChecked());
  EXPECT_FALSE(actions->showToolTipsAction.isChecked());
  actions->showToolTipsAction.trigger();
  EXPECT_FALSE(actions->showDataAction.isChecked());
  EXPECT_TRUE(actions->showToolTipsAction.isChecked());
  // The action is already checked, so this trigger unchecks it. A link that simply inverted the
  // other action would turn the values on here.
  actions->showToolTipsAction.trigger();
  EXPECT_FALSE(actions->showDataAction.isChecked()) << "unchecking leaves the other alone";
  EXPECT_FALSE(actions->showToolTipsAction.isChecked());
}

// Separates a choice from a mere change of state: triggering showDataAction writes the setting,
// whereas setChecked() and the exclusion by the descriptions leave it alone. The actions and this
// test have to reach the same store, which the default QSettings constructor picks by the
// application's organization and name.
TEST(ActionsTest, TheUsersChoiceOfConnectorValuesIsKeptInTheSettings) {
  const QString key = QStringLiteral("Models/SDF/ShowConnectorValues");
  Actions* const actions = Actions::singleton();
  // Settings outlast the process, and the preceding test triggered the same action, so the key is
  // removed to stand for a new profile. With no key, connectorValuesChosen() answers true.
  QSettings().remove(key);
  EXPECT_TRUE(Actions::connectorValuesChosen()) << "on in a new profile";
  // Makes sure that the next trigger turns the values off; from the unchecked state, which the
  // preceding test leaves behind, it would turn them on.
  actions->showDataAction.setChecked(true);
  actions->showDataAction.trigger();
  // The stored value is read directly as well as through connectorValuesChosen(), so a changed key
  // is noticed even if writing and reading still agree with each other.
  EXPECT_EQ(QVariant(false), QSettings().value(key)) << "the user turned them off";
  EXPECT_FALSE(Actions::connectorValuesChosen());
  // The second trigger goes from unchecked to checked and stores true, the value that the steps
  // below must not alter.
  actions->showDataAction.trigger();
  EXPECT_TRUE(Actions::connectorValuesChosen());
  // Descriptions take the values' place for a while; the tabs set the state: neither is a choice.
  actions->showToolTipsAction.trigger();
  // The values are now hidden although the stored choice is still true; from here on the action's
  // state and the setting differ.
  EXPECT_FALSE(actions->showDataAction.isChecked());
  actions->showToolTipsAction.trigger();
  actions->showDataAction.setChecked(false);
  // showDataAction is unchecked at this point, so a true answer shows that the choice comes from
  // the setting and not from the action's present state.
  EXPECT_TRUE(Actions::connectorValuesChosen());
  EXPECT_EQ(QVariant(true), QSettings().value(key));
  // Leaves no choice behind for later runs. The checks above are expectations, not assertions, so
  // this line is reached even when one of them fails.
  QSettings().remove(key);
}

// Leaving the magnifier has an action of its own, which is not checkable and only clears
// magnifierAction. The test triggers it directly and sends no key event; that Escape is bound to
// it is checked by its row in the table.
TEST(ActionsTest, EscapeLeavesTheMagnifier) {
  Actions* const actions = Actions::singleton();
  actions->magnifierAction.setChecked(true);
  actions->disableMagnifierAction.trigger();
  EXPECT_FALSE(actions->magnifierAction.isChecked());
}

// With no project open, the table expects both whole-selection actions disabled. Here creating a
// project has to enable them and deleting it has to disable them again, with no other call in
// between.
TEST(ActionsTest, WholeSelectionActionsFollowTheActiveProject) {
  Actions* const actions = Actions::singleton();
  canvo::project::Manager* const manager = canvo::project::Manager::singleton();
  canvo::project::Project* const project = manager->createNewProject();
  EXPECT_TRUE(actions->selectAllGlobalAction.isEnabled());
  EXPECT_TRUE(actions->clearSelectionGlobalAction.isEnabled());
  // cutAction is enabled in the table as well, so it has to be the same with and without a
  // project.
  EXPECT_TRUE(actions->cutAction.isEnabled()) << "the other editing actions are not affected";
  // The project is deleted directly instead of being closed through the manager. The manager has
  // to notice this by itself and give up its pointer, which the last expectation confirms.
  delete project;
  EXPECT_FALSE(actions->selectAllGlobalAction.isEnabled());
  EXPECT_FALSE(actions->clearSelectionGlobalAction.isEnabled());
  EXPECT_EQ(nullptr, manager->activeProject());
}

// Works in two halves. The first switches to German, copies everything to be checked into local
// variables and switches back; the second compares the copies. A failed comparison thus cannot
// leave the shared actions in German for the tests that follow.
TEST(ActionsTest, GermanTextsAndTheEditingShortcutsBoundAgain) {
  Actions* const actions = Actions::singleton();
  // Enabled on purpose, against its state in the table, to see whether setting the texts again
  // resets it.
  actions->uploadCurrentProgramAction.setEnabled(true);
  // Takes the shortcuts away from the editing actions, with cutAction checked as the sample. The
  // language change below must bind them again; all five are compared near the end.
  actions->unbindEditActions();
  EXPECT_TRUE(actions->cutAction.shortcut().isEmpty());

  QTranslator translator;
  // The directory macro has to be a string literal, since it is joined with the file name at
  // compile time. If loading fails, the test ends here, before the translator is installed.
  ASSERT_TRUE(translator.load(QStringLiteral(EDITOR_TRANSLATIONS_DIR "/canvo_de.qm")));
  QCoreApplication::installTranslator(&translator);
  // Installing a translator does not alter texts already set on an action. The signal makes the
  // actions fetch them again, and since the texts are read right afterwards without an event loop,
  // its receivers have to run within this call.
  emit tyk::qt::translation::Manager::singleton().languageChanged();
  std::vector<std::pair<std::string, std::string>> texts;
  // Only the name and the member of each row are used here; the English text in it plays no part.
  // The texts are copied because the actions turn back to English before the comparison.
  for (const Row& row : rows()) {
    texts.emplace_back(row.name, (actions->*row.member).text().toStdString());
  }
  std::vector<QString> shortcuts;
  // The order has to match the list of standard keys below (cut, copy, paste, delete, select all),
  // because the two vectors are compared element by element.
  for (QAction* action : {&actions->cutAction, &actions->copyGlobalAction, &actions->pasteAction,
                          &actions->removeAction, &actions->selectAllGlobalAction}) {
    shortcuts.push_back(action->shortcut().toString());
  }
  // Read while German is still active: the tool tip would be English again after the second
  // signal, and the enabled state should reflect one language change only.
  const bool uploadEnabled = actions->uploadCurrentProgramAction.isEnabled();
  const QString toolTip = actions->uploadCurrentProgramAction.toolTip();
  QCoreApplication::removeTranslator(&translator);
  // Without this second signal the actions would keep their German texts even though the
  // translator is gone.
  emit tyk::qt::translation::Manager::singleton().languageChanged();

  // Matched by name, so the order is free here, unlike in rows(). A name has to be spelled exactly
  // as in its row for the two texts to be compared.
  const std::vector<std::pair<std::string, std::string>> german = {
      {"newProjectAction", "&Neu"},
      {"openAction", "Ö&ffnen..."},
      {"saveAction", "&Speichern"},
      {"saveAsAction", "Speichern &unter..."},
      {"settingsAction", "Ein&stellungen..."},
      {"closeTabAction", "&Reiter schließen"},
      {"quitAction", "&Beenden"},
      {"importSdfAction", "&Unterprogramm aus vorhandenem Projekt..."},
      {"exportProjectAction", "&Projekt..."},
      {"exportProgramAction", "&Aktuelles Programm..."},
      {"newSdfAction", "Neues Unterprogramm anlegen"},
      {"cutAction", "&Ausschneiden"},
      {"copyAction", "&Kopieren"},
      {"copyGlobalAction", "&Kopieren"},
      {"pasteAction", "&Einfügen"},
      {"pasteHereAction", "&Einfügen"},
      {"removeAction", "&Löschen"},
      {"removeBranchAction", "Ganzen &Zweig löschen"},
      {"selectAllAction", "&Alles auswählen"},
      {"selectAllGlobalAction", "&Alles auswählen"},
      {"clearSelectionAction", "Auswahl au&fheben"},
      {"clearSelectionGlobalAction", "Auswahl au&fheben"},
      {"simulationModeAction", "Si&mulationsmodus"},
      {"interpretationModeAction", "&Interpretationsmodus"},
      {"codeGenerationModeAction", "&Codeerzeugungsmodus"},
      {"closeAllDocumentsAction", "Alle &Dokumente schließen"},
      {"closeAllDialogsAction", "Alle D&ialoge schließen"},
      {"dynamicHelpAction", "Dynamische Hilfe"},
      {"showHelpContentsAction", "&Inhalt"},
      {"demoProjectsAction", "&Demonstrationsprojekte..."},
      {"showAboutDialogAction", "&Über canvo_project_tests..."},
      {"onTheWebAction", "ROVALO ® View im Internet..."},
      {"simraOnTheWebAction", "Rovalo® Simra Pro im Internet..."},
      {"magnifierAction", "Lupe"},
      {"disableMagnifierAction", "Lupe ausschalten"},
      {"zoomInAction", "Vergrößern"},
      {"zoomOutAction", "Verkleinern"},
      {"fitAction", "Einpassen"},
      {"messagesWindowAction", "&Meldungsfenster"},
      {"showDataAction", "&Anschlusswerte anzeigen"},
      {"showToolTipsAction", "Anschluss&beschreibungen anzeigen"},
      {"deviceManagerAction", "&Geräteverwaltung"},
      {"undoListAction", "&Rückgängig-Liste"},
      {"protectAction", "Projekt schützen"},
      {"easyAction", "&Einfach"},
      {"mediumAction", "&Mittel"},
      {"advancedAction", "&Fortgeschritten"},
      {"optionsAction", "&Voreinstellungen..."},
      {"generateCodeAction", "Code &erzeugen..."},
      {"startMainProgramAction", "&Hauptprogramm starten"},
      {"startCurrentProgramAction", "Aktuelles Programm s&tarten"},
      {"startAction", "&Starten"},
      {"suspendAction", "&Pausieren"},
      {"terminateAction", "&Beenden"},
      {"checkForUpdatesAction", "Nach &Aktualisierungen suchen"},
      {"undoAction", "&Rückgängig"},
      {"redoAction", "&Wiederherstellen"},
      {"showShadowAction", "Schatten anzeigen"},
  };
  // 59 texts were collected and 58 are listed. An action added to rows() without a German entry
  // makes the numbers disagree and ends the test here.
  ASSERT_EQ(texts.size(), german.size() + 1) << "all but the upload action, a tool bar button without text";
  for (const auto& expected : german) {
    for (const auto& text : texts) {
      if (text.first == expected.first) {
        EXPECT_EQ(expected.second, text.second) << text.first;
      }
    }
  }
  // Built from the platform's standard keys, as are the rows of these five actions, so the binding
  // after the language change has to equal the one at start-up.
  const std::vector<QString> standard = {
      QKeySequence(QKeySequence::Cut).toString(), QKeySequence(QKeySequence::Copy).toString(),
      QKeySequence(QKeySequence::Paste).toString(), QKeySequence(QKeySequence::Delete).toString(),
      QKeySequence(QKeySequence::SelectAll).toString()};
  EXPECT_EQ(standard, shortcuts);
  EXPECT_TRUE(uploadEnabled) << "a connected robot keeps its upload across a language change";
  // The upload action has no text and is missing from the German list, so its tool tip is what
  // shows that it was translated too.
  EXPECT_EQ(QString::fromUtf8("Aktuelles Programm auf Rovalo\u00ae übertragen"), toolTip);
  // Puts back the disabled state that the table expects without a robot.
  actions->uploadCurrentProgramAction.setEnabled(false);
}

// Checks two things for each pair: the resource loads as a 16 by 16 image, and the action's icon
// offers exactly that size. The sizes are compared, not the pixels.
TEST(ActionsTest, EveryPictureOfTheTableIsAResourceOfItsSize) {
  Actions* const actions = Actions::singleton();
  // Called here so that the icons do not depend on an earlier test having refreshed the actions,
  // for instance when this test is run alone.
  actions->translate();
  // Some actions share a picture, as startAction and startMainProgramAction do, so a path may
  // occur more than once.
  const std::vector<std::pair<QAction Actions::*, const char*>> pictures = {
      {&Actions::newProjectAction, ":/tyk_qt/icons/newproject.png"},
      {&Actions::openAction, ":/tyk_qt/icons/fileopen.png"},
      {&Actions::saveAction, ":/tyk_qt/icons/filesave.png"},
      {&Actions::newSdfAction, ":/canvo_lib/icons/sdfdocument.png"},
      {&Actions::cutAction, ":/canvo_lib/icons/cut16.png"},
      {&Actions::copyAction, ":/canvo_lib/icons/copy16.png"},
      {&Actions::copyGlobalAction, ":/canvo_lib/icons/copy16.png"},
      {&Actions::pasteAction, ":/canvo_lib/icons/paste16.png"},
      {&Actions::pasteHereAction, ":/canvo_lib/icons/paste16.png"},
      {&Actions::removeAction, ":/canvo_lib/icons/delete16.png"},
      {&Actions::closeAllDocumentsAction, ":/icons/fileclose.png"},
      {&Actions::showHelpContentsAction, ":/canvo_lib/icons/help16.png"},
      {&Actions::demoProjectsAction, ":/canvo_lib/icons/info16.png"},
      {&Actions::uploadCurrentProgramAction, ":/canvo_lib/icons/upload_active.png"},
      {&Actions::magnifierAction, ":/canvo_lib/icons/magnifier16.png"},
      {&Actions::zoomInAction, ":/canvo_lib/icons/zoom_in16.png"},
      {&Actions::zoomOutAction, ":/canvo_lib/icons/zoom_out16.png"},
      {&Actions::fitAction, ":/canvo_lib/icons/fit16.png"},
      {&Actions::showDataAction, ":/canvo_lib/icons/conndata16.png"},
      {&Actions::showToolTipsAction, ":/canvo_lib/icons/conndesc16.png"},
      {&Actions::protectAction, ":/canvo_lib/icons/protect.png"},
      {&Actions::easyAction, ":/canvo_lib/icons/difficulty_easy16.png"},
      {&Actions::mediumAction, ":/canvo_lib/icons/difficulty_medium16.png"},
      {&Actions::advancedAction, ":/canvo_lib/icons/difficulty_advanced16.png"},
      {&Actions::generateCodeAction, ":/canvo_lib/icons/generate16.png"},
      {&Actions::startMainProgramAction, ":/canvo_lib/icons/start_normal.png"},
      {&Actions::startCurrentProgramAction, ":/canvo_lib/icons/startcur_normal.png"},
      {&Actions::startAction, ":/canvo_lib/icons/start_normal.png"},
      {&Actions::suspendAction, ":/canvo_lib/icons/pause_normal.png"},
      {&Actions::terminateAction, ":/canvo_lib/icons/stop_normal.png"},
      {&Actions::undoAction, ":/canvo_lib/icons/undo16.png"},
      {&Actions::redoAction, ":/canvo_lib/icons/redo16.png"},
  };
  for (const auto& picture : pictures) {
    SCOPED_TRACE(picture.second);
    const QImage expected(QString::fromUtf8(picture.second));
    // An image is null if the path is unknown or its data cannot be decoded. The assertion ends
    // the whole test at the first such picture, and the trace above names it.
    ASSERT_FALSE(expected.isNull()) << "no such resource";
    EXPECT_EQ(QSize(16, 16), expected.size());
    const QIcon icon = (actions->*picture.first).icon();
    // A QIcon made from a file name does not count as null even if the file is missing, so
    // isNull() would prove nothing. The list of available sizes stays empty in that case.
    ASSERT_FALSE(icon.availableSizes().isEmpty()) << "the action shows no picture";
    // The whole list is compared, so an icon that also offered a second size would fail, not just
    // one lacking 16 by 16.
    EXPECT_EQ(QList<QSize>{QSize(16, 16)}, icon.availableSizes());
  }
}

// Covers pictures that the preceding test does not reach through an action. A wrong path gives a
// null image rather than a compile error, so a renamed or dropped file would otherwise show up
// only as a blank picture.
TEST(ActionsTest, PicturesNamedByTheEditorsAreResources) {
  // Pictures that tabs, views, chart commands and dialogs of the editor load by name.
  for (const char* name : {"helptopic16", "context_help16", "settings16", "newprogram16", "rename_program16",
                           "properties16", "add_text16", "clock16", "go_to_subprogram16", "lock", "unlock",
                           "show", "hide", "close", "close_mouseover", "step_transition_before",
                           "step_transition_after", "alternativebranch_left", "alternativebranch_right",
                           "parallelbranch_left", "parallelbranch_right", "jump_after", "start_disabled",
                           "startcur_disabled", "pause_disabled", "stop_disabled", "magnifier24"}) {
    // The name is put into the path, so "lock" becomes ":/canvo_lib/icons/lock.png". An
    // expectation is used instead of an assertion, so one run reports all missing names.
    const QImage image(QStringLiteral(":/canvo_lib/icons/%1.png").arg(QLatin1String(name)));
    EXPECT_FALSE(image.isNull()) << name;
  }
  // These two names also exist under the other prefix, from which the copy and paste actions take
  // their pictures. The copies under this prefix are separate resources and need their own check.
  for (const char* name : {"copy16", "paste16"}) {
    EXPECT_FALSE(QImage(QStringLiteral(":/tyk_qt/icons/%1.png").arg(QLatin1String(name))).isNull()) << name;
  }
}
