#ifndef CANVO_PROJECT_SDFVIEW_H
#define CANVO_PROJECT_SDFVIEW_H

#include <map>

#include <QList>
#include <QPoint>
#include <QPointer>

#include <boost/shared_ptr.hpp>

#include "canvo/project/TabView.h"
#include "canvo/sdf/model/DataRole.h"
#include "canvo/sdf/model/ModelItem.h"

class QSplitter;

namespace canvo {
namespace componentlibrary {
class LibraryWidget;
}
namespace sdf {
namespace model {
class Model;
}
namespace schematic {
class Model;
class View;
} // namespace schematic
} // namespace sdf
namespace project {

class Project;

/// The tab of one subprogram: the diagram with the component library at its right and the
/// floating unit dialogs of its blocks. Serves delete, copy, cut, paste and "close all dialogs"
/// while it is the tab the user works in, and keeps the dialogs' layout in the editor model.
class SDFView : public TabView {
  Q_OBJECT
public:
  SDFView(View* view, const boost::shared_ptr<sdf::model::Model>& model);
  ~SDFView() override;

  boost::shared_ptr<sdf::schematic::Model> model() const { return _scene; }
  boost::shared_ptr<sdf::model::Model> editorModel() const { return _model; }
  sdf::schematic::View* diagramView() const { return _diagramView; }
  componentlibrary::LibraryWidget* libraryWidget() const { return _library; }

  bool isActive() const override;
  void setMagnifierEnabled(bool enabled) override;
  void zoomIn() override;
  void zoomOut() override;
  void fit() override;

  /// Enables or disables the shared edit actions for the diagram's protection.
  void updateActions();
  /// The unit dialogs of this tab (the dock widgets below it).
  QList<QWidget*> dialogs() const;
  void showDialogs();
  void hideDialogs();
  /// Opens or re-docks the unit dialog of the function block.
  void createDialog(const sdf::model::ModelIndex& index);
  /// A new dialog object name, unique in this tab: eight random numbers in base 16.
  QString uniqueObjectName() const;
  /// Where a block's dialog opens, in global coordinates: beside the block, below every other
  /// shown dialog of the tab that it would cover, and on the block's screen.
  QPoint dialogPlace(const sdf::model::ModelIndex& index, const QWidget* dialog) const;
  void setFocus();

public slots:
  void on_modelChanged(canvo::sdf::model::Model* model, const canvo::sdf::model::ModelIndex& index,
                       canvo::sdf::model::DataRole role);
  void on_removeAction_triggered();
  void on_copyAction_triggered();
  void on_cutAction_triggered();
  void on_pasteAction_triggered(bool here = false);
  void on_pasteHereAction_triggered();
  void on_closeAllDialogsAction_triggered();
  void on_activeProjectChanged(canvo::project::Project* project);

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  Project* project() const;

  boost::shared_ptr<sdf::model::Model> _model;
  boost::shared_ptr<sdf::schematic::Model> _scene;
  sdf::schematic::View* _diagramView = nullptr;
  componentlibrary::LibraryWidget* _library = nullptr;
  QSplitter* _splitter = nullptr;
  /// Where the user left each block's dialog that they moved: a dialog is deleted when it closes
  /// (and its name forgotten), and opens there again.
  std::map<sdf::model::ModelIndex, QPoint> _dialogPlaces;
  /// The floating dialogs that were open when another project became the active one: shown again
  /// when this one is active once more, over whichever of its tabs is current.
  QList<QPointer<QWidget>> _openWithProject;
};

} // namespace project
} // namespace canvo

#endif
