#ifndef CANVO_ACTIONS_H
#define CANVO_ACTIONS_H

#include <QAction>
#include <QActionGroup>
#include <QObject>

namespace canvo {
namespace project {
class Project;
}

/// The editor's one set of menu and tool-bar commands: 59 actions and the two exclusive groups of
/// the execution modes and the skill levels. The object owns the actions, keeps their texts
/// translated, binds the standard editing shortcuts and links a few actions to each other.
class Actions : public QObject {
  Q_OBJECT
public:
  /// The object, made on first use; it lives until the process ends.
  static Actions* singleton();
  /// Start-up and shut-down hooks; nothing to do.
  static void init();
  static void done();

  /// Gives the five editing actions their standard shortcuts.
  void bindEditActions();
  /// Takes them away again, so that the keys reach an in-place text editor.
  void unbindEditActions();
  void setPasteEnabled(bool enabled);
  void setPasteDisabled(bool disabled) { setPasteEnabled(!disabled); }
  /// Whether diagrams show their connector values: the user's last choice of "Show Connector
  /// Values", kept in the application settings; on in a new profile.
  static bool connectorValuesChosen();

  QAction newProjectAction;
  QAction openAction;
  QAction saveAction;
  QAction saveAsAction;
  QAction settingsAction;
  QAction closeTabAction;
  QAction quitAction;
  QAction importSdfAction;
  QAction exportProjectAction;
  QAction exportProgramAction;
  QAction newSdfAction;
  QAction cutAction;
  QAction copyAction;
  QAction copyGlobalAction;
  QAction pasteAction;
  QAction pasteHereAction;
  QAction removeAction;
  QAction removeBranchAction;
  QAction selectAllAction;
  QAction selectAllGlobalAction;
  QAction clearSelectionAction;
  QAction clearSelectionGlobalAction;
  QAction simulationModeAction;
  QAction interpretationModeAction;
  QAction codeGenerationModeAction;
  QAction closeAllDocumentsAction;
  QAction closeAllDialogsAction;
  QAction dynamicHelpAction;
  QAction showHelpContentsAction;
  QAction demoProjectsAction;
  QAction showAboutDialogAction;
  QAction onTheWebAction;
  QAction simraOnTheWebAction;
  QAction uploadCurrentProgramAction;
  QAction magnifierAction;
  QAction disableMagnifierAction;
  QAction zoomInAction;
  QAction zoomOutAction;
  QAction fitAction;
  QAction messagesWindowAction;
  QAction showDataAction;
  QAction showToolTipsAction;
  QAction deviceManagerAction;
  QAction undoListAction;
  QAction protectAction;
  QAction easyAction;
  QAction mediumAction;
  QAction advancedAction;
  QAction optionsAction;
  QAction generateCodeAction;
  QAction startMainProgramAction;
  QAction startCurrentProgramAction;
  QAction startAction;
  QAction suspendAction;
  QAction terminateAction;
  QAction checkForUpdatesAction;
  QAction undoAction;
  QAction redoAction;
  QAction showShadowAction;
  QActionGroup modeGroup;
  QActionGroup skillGroup;

public slots:
  void translate();
  void on_showData_triggered(bool checked);
  void on_showToolTips_triggered(bool checked);
  void on_activeProjectChanged(canvo::project::Project* project);
  void on_disableMagnifier_triggered();

private:
  Actions();
  ~Actions() override;
};

} // namespace canvo

#endif
