/*
 * Builds the editor's single set of menu and tool-bar commands and keeps their states in step. The
 * constructor sets icons, check states and groups, connects the signals, and then calls
 * on_activeProjectChanged() and translate() once itself, because afterwards they run only when a
 * signal arrives. translate() sets texts and shortcuts again at each language change. The switches
 * for connector values and connector descriptions turn each other off through two handlers of the
 * triggered signal, and only the handler for the values writes to the application settings.
 */
#include "canvo/Actions.h"

#include <QChar>
#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>
#include <QSettings>

#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "tyk/qt/translation/Manager.h"

// Q_INIT_RESOURCE has to be used outside any namespace, so it gets this file-level function. The
// constructor calls it before it sets the first icon; resources linked from a static library may
// not be registered without it.
static void initActionResources() { Q_INIT_RESOURCE(canvo_lib); }

namespace canvo {

namespace {

// The registered sign by its code point; translate() puts it in place of %1 in three texts.
const QChar Registered(0x00AE);

// Read by connectorValuesChosen() and written by on_showData_triggered(). A changed key would make
// the choices users have already stored fall back to the default.
const char* const ConnectorValuesKey = "Models/SDF/ShowConnectorValues";

} // namespace

// The first call runs the whole constructor, so the application object must exist by then and have
// its organization and application names set: the constructor reads QSettings and puts the
// application name into the About text.
Actions* Actions::singleton() {
  static Actions actions;
  return &actions;
}

void Actions::init() {}

void Actions::done() {}

// Each action is a member and also a child of this object. The members are destroyed before the
// QObject base and leave its child list as they go, so the base does not delete them a second
// time; no other code may delete them either.
Actions::Actions()
    : QObject(nullptr), newProjectAction(this), openAction(this), saveAction(this), saveAsAction(this),
      settingsAction(this), closeTabAction(this), quitAction(this), importSdfAction(this),
      exportProjectAction(this), exportProgramAction(this), newSdfAction(this), cutAction(this),
      copyAction(this), copyGlobalAction(this), pasteAction(this), pasteHereAction(this), removeAction(this),
      removeBranchAction(this), selectAllAction(this), selectAllGlobalAction(this),
      clearSelectionAction(this), clearSelectionGlobalAction(this), simulationModeAction(this),
      interpretationModeAction(this), codeGenerationModeAction(this), closeAllDocumentsAction(this),
      closeAllDialogsAction(this), dynamicHelpAction(this), showHelpContentsAction(this),
      demoProjectsAction(this), showAboutDialogAction(this), onTheWebAction(this), simraOnTheWebAction(this),
      uploadCurrentProgramAction(this), magnifierAction(this), disableMagnifierAction(this),
      zoomInAction(this), zoomOutAction(this), fitAction(this), messagesWindowAction(this),
      showDataAction(this), showToolTipsAction(this), deviceManagerAction(this), undoListAction(this),
      protectAction(this), easyAction(this), mediumAction(this), advancedAction(this), optionsAction(this),
      generateCodeAction(this), startMainProgramAction(this), startCurrentProgramAction(this),
      startAction(this), suspendAction(this), terminateAction(this), checkForUpdatesAction(this),
      undoAction(this), redoAction(this), showShadowAction(this), modeGroup(this), skillGroup(this) {
  initActionResources();
  // A wrong resource path raises no error: the icon simply has no image.
  newProjectAction.setIcon(QIcon(QStringLiteral(":/tyk_qt/icons/newproject.png")));
  openAction.setIcon(QIcon(QStringLiteral(":/tyk_qt/icons/fileopen.png")));
  saveAction.setIcon(QIcon(QStringLiteral(":/tyk_qt/icons/filesave.png")));
  newSdfAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/sdfdocument.png")));
  cutAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/cut16.png")));
  copyAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/copy16.png")));
  copyGlobalAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/copy16.png")));
  pasteAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/paste16.png")));
  pasteHereAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/paste16.png")));
  removeAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/delete16.png")));
  closeAllDocumentsAction.setIcon(QIcon(QStringLiteral(":/icons/fileclose.png")));
  magnifierAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/magnifier16.png")));
  zoomInAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/zoom_in16.png")));
  zoomOutAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/zoom_out16.png")));
  fitAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/fit16.png")));
  showDataAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/conndata16.png")));
  showToolTipsAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/conndesc16.png")));
  protectAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/protect.png")));
  easyAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/difficulty_easy16.png")));
  mediumAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/difficulty_medium16.png")));
  advancedAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/difficulty_advanced16.png")));
  generateCodeAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/generate16.png")));
  startMainProgramAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/start_normal.png")));
  startCurrentProgramAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/startcur_normal.png")));
  startAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/start_normal.png")));
  suspendAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/pause_normal.png")));
  terminateAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/stop_normal.png")));
  undoAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/undo16.png")));
  redoAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/redo16.png")));

  // This has to come before the setChecked() calls below, which need a checkable action. An action
  // missing from this list would send its triggered signal with false every time.
  for (QAction* action :
       {&messagesWindowAction, &deviceManagerAction, &undoListAction, &showDataAction, &showToolTipsAction,
        &simulationModeAction, &interpretationModeAction, &codeGenerationModeAction, &easyAction,
        &mediumAction, &advancedAction, &magnifierAction, &showShadowAction}) {
    action->setCheckable(true);
  }
  // A QActionGroup is exclusive by default: checking one member unchecks the others. With one
  // action checked here at the start, the user cannot leave the group without a choice.
  modeGroup.addAction(&simulationModeAction);
  modeGroup.addAction(&interpretationModeAction);
  modeGroup.addAction(&codeGenerationModeAction);
  simulationModeAction.setChecked(true);
  skillGroup.addAction(&easyAction);
  skillGroup.addAction(&mediumAction);
  skillGroup.addAction(&advancedAction);
  easyAction.setChecked(true);
  // Nothing in this class enables undo and redo again; that is left to the code that uses the
  // actions.
  undoAction.setEnabled(false);
  redoAction.setEnabled(false);
  showShadowAction.setChecked(false);
  // Starts from the user's stored choice. The descriptions switch stays unchecked, so the two
  // switches are not both on at the start.
  showDataAction.setChecked(connectorValuesChosen());
  // Only a connected robot offers the upload; a language change leaves that state alone.
  uploadCurrentProgramAction.setEnabled(false);

  // Connected to triggered and not to toggled: setChecked() does not send triggered, so a state
  // set by code reaches neither handler and is not stored as the user's choice.
  connect(&showDataAction, &QAction::triggered, this, &Actions::on_showData_triggered);
  connect(&showToolTipsAction, &QAction::triggered, this, &Actions::on_showToolTips_triggered);
  project::Manager* const manager = project::Manager::singleton();
  connect(manager, &project::Manager::activeProjectChanged, this, &Actions::on_activeProjectChanged);
  connect(&uploadCurrentProgramAction, &QAction::triggered, manager,
          &project::Manager::on_uploadCurrentProgram_triggered);
  connect(&disableMagnifierAction, &QAction::triggered, this, &Actions::on_disableMagnifier_triggered);
  // QAction keeps the finished string and not its translation key, so each text must be set again
  // when the language changes.
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &Actions::translate);
  // The signal reports only later changes, so the present state is taken over here. Without an
  // active project this disables the two global selection actions.
  on_activeProjectChanged(manager->activeProject());
  // Gives the actions their first texts and, through bindEditActions(), the editing shortcuts;
  // without this call both would be missing until the language changes.
  translate();
}

Actions::~Actions() = default;

// Sets everything anew and depends on no earlier call, so it can run any number of times. A new
// action needs its text here and not in the constructor, or it would keep the language of the
// start.
void Actions::translate() {
  newProjectAction.setText(tr("&New"));
  newProjectAction.setToolTip(tr("Create new project"));
  // A standard key stands for the platform's own binding, for example Ctrl+N for New on Windows.
  // The shortcuts given as strings are the same key names on every platform.
  newProjectAction.setShortcut(QKeySequence(QKeySequence::New));
  openAction.setText(tr("&Open..."));
  openAction.setToolTip(tr("Load project from file"));
  openAction.setShortcut(QKeySequence(QKeySequence::Open));
  saveAction.setText(tr("&Save"));
  saveAction.setToolTip(tr("Save current project to file"));
  saveAction.setShortcut(QKeySequence(QKeySequence::Save));
  saveAsAction.setText(tr("Save &As..."));
  saveAsAction.setToolTip(tr("Save current project to another location"));
  saveAsAction.setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
  settingsAction.setText(tr("Se&ttings..."));
  settingsAction.setToolTip(tr("Display the settings of the current project"));
  closeTabAction.setText(tr("Close &Tab"));
  closeTabAction.setToolTip(tr("Close the current tab"));
  quitAction.setText(tr("E&xit"));
  quitAction.setToolTip(tr("Shut down the application"));
  quitAction.setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
  importSdfAction.setText(tr("&Subprogram From Existing Project..."));
  importSdfAction.setToolTip(tr("Import one or more subprograms from another project into this project"));
  exportProjectAction.setText(tr("&Project..."));
  exportProjectAction.setToolTip(tr("Export the project to a PDF or PostScript file"));
  exportProgramAction.setText(tr("&Current Program..."));
  exportProgramAction.setToolTip(tr("Export the current program to a PDF, PostScript or image file"));
  newSdfAction.setText(tr("Create new subprogram"));
  cutAction.setText(tr("&Cut"));
  cutAction.setToolTip(tr("Cut selection to clipboard"));
  // The diagram's context menus show these two: no entry without a text.
  copyAction.setText(tr("C&opy"));
  copyAction.setToolTip(tr("Copy selection to clipboard"));
  selectAllAction.setText(tr("Select &All"));
  // The global copy action gets the Copy key in bindEditActions(), while copyAction has none. Qt
  // treats a key shared by two enabled actions of one window as ambiguous and triggers neither, so
  // only one of the pair may carry it.
  copyGlobalAction.setText(tr("C&opy"));
  copyGlobalAction.setToolTip(tr("Copy selection to clipboard"));
  pasteAction.setText(tr("&Paste"));
  pasteAction.setToolTip(tr("Paste clipboard content"));
  pasteHereAction.setText(tr("&Paste"));
  removeAction.setText(tr("&Delete"));
  removeAction.setToolTip(tr("Delete selection"));
  removeBranchAction.setText(tr("D&elete whole branch"));
  selectAllGlobalAction.setText(tr("Select &All"));
  clearSelectionAction.setText(tr("C&lear Selection"));
  clearSelectionAction.setToolTip(tr("Deselect all items in the current view"));
  clearSelectionGlobalAction.setText(tr("C&lear Selection"));
  clearSelectionGlobalAction.setToolTip(tr("Clear the selection"));
  simulationModeAction.setText(tr("Si&mulation Mode"));
  simulationModeAction.setToolTip(tr("Switch to simulation mode"));
  interpretationModeAction.setText(tr("&Interpretation Mode"));
  interpretationModeAction.setToolTip(tr("Switch to interpretation mode"));
  codeGenerationModeAction.setText(tr("&Code Generation Mode"));
  codeGenerationModeAction.setToolTip(tr("Switch to code generation mode"));
  closeAllDocumentsAction.setText(tr("Close All &Documents"));
  closeAllDialogsAction.setText(tr("Close All D&ialogs"));
  dynamicHelpAction.setText(tr("Dynamic Help"));
  dynamicHelpAction.setShortcut(QKeySequence(QStringLiteral("F1")));
  showHelpContentsAction.setText(tr("&Contents"));
  showHelpContentsAction.setToolTip(tr("Display the contents of the online help"));
  showHelpContentsAction.setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+F1")));
  demoProjectsAction.setText(tr("&Demonstration projects..."));
  demoProjectsAction.setToolTip(tr("Display a list of demonstration projects"));
  // The name is filled in after the lookup, so the translation key holds %1 and every translation
  // has to keep that marker. A later change of the application name shows only after the next
  // translate().
  showAboutDialogAction.setText(tr("&About %1...").arg(QCoreApplication::applicationName()));
  onTheWebAction.setText(tr("ROVALO %1 View on Internet...").arg(Registered));
  simraOnTheWebAction.setText(tr("Rovalo%1 Simra Pro on Internet...").arg(Registered));
  uploadCurrentProgramAction.setToolTip(tr("Upload current program to Rovalo%1").arg(Registered));
  magnifierAction.setText(tr("Magnifier"));
  disableMagnifierAction.setText(tr("Disable magnifier"));
  // Escape only ever switches the magnifier off, through on_disableMagnifier_triggered();
  // magnifierAction itself has no shortcut.
  disableMagnifierAction.setShortcut(QKeySequence(QStringLiteral("Escape")));
  zoomInAction.setText(tr("Zoom in"));
  zoomInAction.setShortcut(QKeySequence(QStringLiteral("Shift+F3")));
  zoomOutAction.setText(tr("Zoom out"));
  zoomOutAction.setShortcut(QKeySequence(QStringLiteral("F3")));
  fitAction.setText(tr("Fit"));
  fitAction.setShortcut(QKeySequence(QStringLiteral("F")));
  messagesWindowAction.setText(tr("&Messages Window"));
  showDataAction.setText(tr("Show &Connector Values"));
  showDataAction.setToolTip(tr("Show/hide function block connector values"));
  showDataAction.setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
  showToolTipsAction.setText(tr("Show Connector &Descriptions"));
  showToolTipsAction.setToolTip(tr("Show/hide function block connector descriptions"));
  showToolTipsAction.setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
  deviceManagerAction.setText(tr("&Device Manager"));
  deviceManagerAction.setToolTip(tr("Show/hide the device manager"));
  undoListAction.setText(tr("&Undo List"));
  protectAction.setText(tr("Protect project"));
  easyAction.setText(tr("&Easy"));
  easyAction.setToolTip(tr("Switch to easy user interface"));
  mediumAction.setText(tr("&Medium"));
  mediumAction.setToolTip(tr("Switch to medium difficult user interface"));
  advancedAction.setText(tr("&Advanced"));
  advancedAction.setToolTip(tr("Switch to advanced user interface"));
  optionsAction.setText(tr("&Preferences..."));
  generateCodeAction.setText(tr("&Generate code..."));
  generateCodeAction.setToolTip(tr("Generate code for the current program"));
  startMainProgramAction.setText(tr("&Start Main Program"));
  startMainProgramAction.setToolTip(tr("Start the main program"));
  startCurrentProgramAction.setText(tr("S&tart Current Program"));
  startCurrentProgramAction.setToolTip(tr("Start the current program"));
  startAction.setText(tr("&Start"));
  startAction.setToolTip(tr("Start execution of the program (hold mouse button pressed for more options)"));
  suspendAction.setText(tr("S&uspend"));
  suspendAction.setToolTip(tr("Suspend execution of the program"));
  terminateAction.setText(tr("&Terminate"));
  terminateAction.setToolTip(tr("Terminate execution of the program"));
  checkForUpdatesAction.setText(tr("Check For &Updates"));
  undoAction.setText(tr("&Undo"));
  undoAction.setToolTip(tr("Undo last action"));
  undoAction.setShortcut(QKeySequence(QKeySequence::Undo));
  redoAction.setText(tr("&Redo"));
  redoAction.setToolTip(tr("Restore last action undone"));
  redoAction.setShortcut(QKeySequence(QKeySequence::Redo));
  showShadowAction.setText(tr("Show shadow"));
  showHelpContentsAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/help16.png")));
  demoProjectsAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/info16.png")));
  uploadCurrentProgramAction.setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/upload_active.png")));
  bindEditActions();
}

// These must be the same five actions that unbindEditActions() clears: one added only here would
// keep its key while a text is edited, and one added only there would not get its key back.
void Actions::bindEditActions() {
  cutAction.setShortcut(QKeySequence(QKeySequence::Cut));
  copyGlobalAction.setShortcut(QKeySequence(QKeySequence::Copy));
  pasteAction.setShortcut(QKeySequence(QKeySequence::Paste));
  removeAction.setShortcut(QKeySequence(QKeySequence::Delete));
  selectAllGlobalAction.setShortcut(QKeySequence(QKeySequence::SelectAll));
}

void Actions::unbindEditActions() {
  for (QAction* action :
       {&cutAction, &copyGlobalAction, &pasteAction, &removeAction, &selectAllGlobalAction}) {
    // An empty key sequence removes the shortcut but leaves the action enabled, so menus and tool
    // bars can still trigger it.
    action->setShortcut(QKeySequence());
  }
}

// Both paste actions depend on the same condition and are switched together, so that one does not
// offer a paste the other refuses.
void Actions::setPasteEnabled(bool enabled) {
  pasteAction.setEnabled(enabled);
  pasteHereAction.setEnabled(enabled);
}

// The default true applies only while nothing is stored. A settings format that keeps text returns
// "false" as a string, which toBool() still turns into false.
bool Actions::connectorValuesChosen() { return QSettings().value(ConnectorValuesKey, true).toBool(); }

// Qt changes the check state before it sends triggered, so checked is the new state. Switching the
// values off stores false and leaves the descriptions as they are; both switches may be off
// together.
void Actions::on_showData_triggered(bool checked) {
  // Only the user's own trigger is a choice; the tabs set the checked state as they change.
  QSettings().setValue(ConnectorValuesKey, checked);
  if (checked) {
    // setChecked() sends toggled but not triggered, so on_showToolTips_triggered() does not run in
    // turn and the two handlers cannot call each other in a loop.
    showToolTipsAction.setChecked(false);
  }
}

// Stores nothing. If the values are on with true stored and the user switches the descriptions on,
// showDataAction becomes unchecked but connectorValuesChosen() still returns true, so the next
// start shows the values again.
void Actions::on_showToolTips_triggered(bool checked) {
  if (checked) {
    showDataAction.setChecked(false);
  }
}

// A null project means that none is active. Only the global variants depend on it; selectAllAction
// and clearSelectionAction are left alone.
void Actions::on_activeProjectChanged(project::Project* project) {
  selectAllGlobalAction.setEnabled(project != nullptr);
  clearSelectionGlobalAction.setEnabled(project != nullptr);
}

// Sends toggled only if the magnifier was on, and never triggered; code that has to notice this
// way of switching off must listen to toggled.
void Actions::on_disableMagnifier_triggered() { magnifierAction.setChecked(false); }

} // namespace canvo
