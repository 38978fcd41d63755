#ifndef CANVO_PROJECT_VIEW_H
#define CANVO_PROJECT_VIEW_H

#include <QList>
#include <QObject>
#include <QSet>

#include <boost/shared_ptr.hpp>

#include "morlin/sim/ExecutionState.h"

class QMainWindow;

namespace morlin {
namespace sdf {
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

/// The project's tabs: tab 0 holds the main chart, every further tab a subprogram. Keeps the open
/// tabs, the current one, the running marks and whether programs raise their tab when they change.
/// It has no widgets of its own: sdfView answers null.
class View : public QObject {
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
    View* _view;
    bool _raise;
  };

  explicit View(Project* project, QObject* parent = nullptr);
  ~View() override;

  Project* project() const { return _project; }

  bool raiseTabOnModelChange() const { return _raiseTabOnModelChange; }
  void setRaiseTabOnModelChange(bool raise) { _raiseTabOnModelChange = raise; }

  /// Opens a tab for the subprogram (appended) unless it has one; answers its index.
  int openTab(const boost::shared_ptr<sdf::model::Model>& model);
  /// Closes the subprogram's tab, if it has one, and marks the project layout modified.
  void removeSDFView(const boost::shared_ptr<sdf::model::Model>& model);
  QMainWindow* sdfView(const boost::shared_ptr<sdf::model::Model>& model) const;
  /// The subprogram's tab index, -1 without a tab.
  int getTab(const boost::shared_ptr<sdf::model::Model>& model) const;
  int tabCount() const { return _tabs.size() + 1; }
  int currentTab() const { return _current; }
  /// Makes the tab current; an index outside the tabs does nothing.
  void setCurrentTab(int index);
  /// Whether the program's tab is the current one (the main chart's is tab 0).
  bool isActive(const Program* program) const;
  /// Marks or unmarks the program as running.
  void setTabActive(const Program* program, bool active);
  bool isTabActive(const Program* program) const { return _running.contains(program); }

public slots:
  void on_executionStateChanged(morlin::sim::ExecutionState::State_t state);
  /// With raising on: opens the subprogram's tab if it has none and, when `current`, makes it the
  /// current tab.
  void on_raiseView(const boost::shared_ptr<morlin::sdf::Model>& subprogram, bool current);

private:
  Project* _project;
  bool _raiseTabOnModelChange = true;
  QList<boost::shared_ptr<sdf::model::Model>> _tabs;
  int _current = 0;
  QSet<const Program*> _running;
};

} // namespace project
} // namespace canvo

#endif
