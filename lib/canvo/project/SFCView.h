#ifndef CANVO_PROJECT_SFCVIEW_H
#define CANVO_PROJECT_SFCVIEW_H

#include <QAction>
#include <QList>

#include <boost/shared_ptr.hpp>

#include "canvo/project/TabView.h"
#include "canvo/sfc/model/Model.h"

class QSplitter;

namespace morlin {
namespace sdf {
class Model;
}
} // namespace morlin

namespace canvo {
namespace sfc {
namespace schematic {
class Model;
class View;
} // namespace schematic
} // namespace sfc
namespace variablemanager {
class MainView;
}
namespace project {

class SFCToolBar;

/// The tab of the main program: the chart with its insert tool bar at the left and the global
/// variables at the right. Serves "&Delete" and "D&elete whole branch" for the chart while it is
/// the tab the user works in.
class SFCView : public TabView {
  Q_OBJECT
public:
  SFCView(View* view, const boost::shared_ptr<sfc::model::Model>& model);
  ~SFCView() override;

  boost::shared_ptr<sfc::schematic::Model> model() const { return _scene; }
  boost::shared_ptr<sfc::model::Model> editorModel() const { return _model; }
  sfc::schematic::View* chartView() const { return _chartView; }
  SFCToolBar* toolBar() const { return _toolBar; }
  variablemanager::MainView* variableManager() const { return _variableManager; }
  /// The seven insert actions in tool-bar order.
  QList<QAction*> insertActions();

  bool isActive() const override;
  void setMagnifierEnabled(bool enabled) override;
  void zoomIn() override;
  void zoomOut() override;

  /// Enables or disables the shared edit actions, the tool bar and the variables for the chart's
  /// protection.
  void updateActions();

signals:
  void raiseSDFView(boost::shared_ptr<morlin::sdf::Model> model, bool setActive);

public slots:
  void on_selectionChanged();
  void on_removeAction_triggered(bool wholeBranch = false);
  void on_removeBranchAction_triggered();
  void on_stepTransitionBefore_triggered();
  void on_stepTransitionAfter_triggered();
  void on_alternativeBranchLeft_triggered();
  void on_alternativeBranchRight_triggered();
  void on_parallelBranchLeft_triggered();
  void on_parallelBranchRight_triggered();
  void on_jumpAfter_triggered();
  void on_model_dataChanged(canvo::sfc::model::ModelIndex index, int role);
  void translate();

protected:
  void showEvent(QShowEvent* event) override;

private:
  boost::shared_ptr<sfc::model::Model> _model;
  boost::shared_ptr<sfc::schematic::Model> _scene;
  sfc::schematic::View* _chartView = nullptr;
  SFCToolBar* _toolBar = nullptr;
  variablemanager::MainView* _variableManager = nullptr;
  QSplitter* _splitter = nullptr;
  QAction _stepTransitionBefore;
  QAction _stepTransitionAfter;
  QAction _alternativeBranchLeft;
  QAction _alternativeBranchRight;
  QAction _parallelBranchLeft;
  QAction _parallelBranchRight;
  QAction _jumpAfter;
};

} // namespace project
} // namespace canvo

#endif
