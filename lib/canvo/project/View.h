#ifndef CANVO_PROJECT_VIEW_H
#define CANVO_PROJECT_VIEW_H

#include <QIcon>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTabWidget>

#include <boost/shared_ptr.hpp>

#include "canvo/sdf/model/DataRole.h"
#include "canvo/sfc/model/Model.h"
#include "morlin/sim/ExecutionState.h"

class QAction;
class QGraphicsScene;
class QMenu;

namespace morlin {
namespace sdf {
class Model;
}
namespace sfc {
class Model;
}
} // namespace morlin

namespace canvo {
namespace sdf {
namespace model {
class Model;
}
} // namespace sdf
namespace project {

class Program;
class Project;
class SDFView;
class SFCView;
class TabView;
class ViewCloseButton;

/// The central widget of the editor window for one project: tab 0 holds the main program, every
/// further tab one subprogram. Binds the shared edit and display actions to the current tab, marks
/// the tabs of running programs, raises the tab of a program that changes, offers the tab menu
/// (rename, lock, hide, unlock, close) and creates new subprograms. Owns its project: whichever of
/// the two goes first takes the other with it.
class View : public QTabWidget {
  Q_OBJECT
public:
  /// Switches the view's tab raising off for its lifetime and restores the previous setting,
  /// also when an exception leaves the scope. Does nothing without a view.
  class RaiseTabBlocker {
  public:
    explicit RaiseTabBlocker(View* view);
    ~RaiseTabBlocker();
    RaiseTabBlocker(const RaiseTabBlocker&) = delete;
    RaiseTabBlocker& operator=(const RaiseTabBlocker&) = delete;

  private:
    QPointer<View> _view;
    bool _raise;
  };

  explicit View(Project* project);
  ~View() override;

  /// The project shown; null once it is gone.
  Project* project() const { return _project; }

  bool raiseTabOnModelChange() const { return _raiseTabOnModelChange; }
  void setRaiseTabOnModelChange(bool raise) { _raiseTabOnModelChange = raise; }
  /// Makes the tab current while raising is on.
  void raiseView(int index);

  /// The tab index of the program, -1 without a tab.
  int getTab(const boost::shared_ptr<sdf::model::Model>& model) const;
  int getTab(const boost::shared_ptr<sfc::model::Model>& model) const;
  /// Whether the program has a tab and it is the current one.
  bool isActive(const boost::shared_ptr<sdf::model::Model>& model) const;
  bool isActive(const boost::shared_ptr<sfc::model::Model>& model) const;
  bool isActive(const Program* program) const;
  SDFView* sdfView(const boost::shared_ptr<sdf::model::Model>& model) const;
  /// Removes the subprogram's tab, if it has one, and marks the project layout modified.
  void removeSDFView(const boost::shared_ptr<sdf::model::Model>& model);
  /// The scene of the current tab; null without one.
  QGraphicsScene* currentScene() const;
  /// The unit dialogs of all subprogram tabs, tab by tab.
  QList<QWidget*> dialogs() const;

  /// Marks the program's tab running or idle; a program without tab is remembered as running, so
  /// that a tab opened during the run shows it.
  void setTabActive(const Program* program, bool active);
  /// Whether the run has entered the program and not yet left it.
  bool isTabActive(const Program* program) const { return _activePrograms.contains(program); }
  int runningTab() const { return _runningTab; }

  /// Asks for a name and adds a new subprogram; with a step index of the main program, the step
  /// runs it.
  void newSdf(const sfc::model::ModelIndex& step);
  /// "Subprogram", else "Subprogram 1", "Subprogram 2" … : the first name no subprogram has.
  QString proposedSdfName() const;
  void closeCurrentTab();
  void closeSDFTab(int index);
  /// Fills the tab menu of the tab as a context menu over it would; nothing for a tab without menu.
  void fillTabMenu(QMenu* menu, int tab);

  /// Writes the current tab's program as a one-page PDF, or PostScript for a ".ps" name, after
  /// asking for the page options; reports failures in a message box.
  void exportProgramToPdfPs(const QString& fileName);
  /// Writes the main program and every non-empty subprogram, one page each, as PDF or PostScript.
  void exportProjectToPdfPs(const QString& fileName);
  /// Writes the current tab's program as an image in the format the file name gives.
  void exportProgramToImage(const QString& fileName);

  void zoomIn();
  void zoomOut();
  void fit();
  void setMagnifierEnabled(bool enabled);

public slots:
  /// The main program's tab in the current language ("Main program", "Hauptprogramm"); the
  /// subprograms' tabs show the names the user gave.
  void translate();
  void on_raiseView(const boost::shared_ptr<morlin::sdf::Model>& model, bool setActive);
  void on_raiseView(canvo::sfc::model::ModelItemPtr item);
  void on_raiseView(const boost::shared_ptr<morlin::sfc::Model>& model);
  /// A new subprogram for the step, in place of the one it runs: asks for the name, adds the
  /// subprogram and assigns it to the step as one command, and shows the new subprogram's tab.
  void on_newSdfForStep(canvo::sfc::model::ModelItemPtr item);
  void on_closeClicked();
  void on_closeFromContextMenu();
  void on_activeProjectChanged(canvo::project::Project* project);
  void on_currentChanged(int index);
  void on_modelChanged(canvo::sdf::model::Model* model, const canvo::sdf::model::ModelIndex& index,
                       canvo::sdf::model::DataRole role);
  void on_modelChanged(canvo::sfc::model::Model* model, canvo::sfc::model::ModelIndex index, int role);
  void on_executionStateChanged(morlin::sim::ExecutionState::State_t state);
  void on_nextTabAction_triggered();
  void on_prevTabAction_triggered();
  void on_renameSDF_triggered();
  void on_lockModel_triggered();
  void on_hideModel_triggered();
  void on_unlockModel_triggered();
  void on_sfcModel_dataChanged(canvo::sfc::model::ModelIndex index, int role);

protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void updateTabMaps();
  void setProtection(int level);
  /// Deletes every tab widget, so that none outlives the project it shows.
  void deleteTabs();
  void on_projectDestroyed();
  bool passwordValidated() const;
  QStringList sdfNames() const;
  static QIcon drawIcon(const QColor& outline, const QColor& inner);

  ViewCloseButton* _closeButton = nullptr;
  QPointer<Project> _project;
  QMap<const sdf::model::Model*, int> _sdfTabs;
  QMap<const sfc::model::Model*, int> _sfcTabs;
  QSet<const Program*> _activePrograms;
  bool _raiseTabOnModelChange = true;
  int _runningTab = -1;
  bool _mainTabMarked = false;
  bool _runSuspended = false;
  QIcon _idleIcon;
  QIcon _suspendedIcon;
  QIcon _runningIcon;
  int _contextMenuTab = -1;
  /// Set while the constructor runs: its tab switch is no change of the project's layout.
  bool _constructing = true;
};

} // namespace project
} // namespace canvo

#endif
