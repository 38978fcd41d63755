#ifndef CANVO_SDF_UNITDIALOG_UNITDIALOG_H
#define CANVO_SDF_UNITDIALOG_UNITDIALOG_H

#include <QDockWidget>
#include <QPointer>
#include <QString>

#include "canvo/sdf/model/DataRole.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/schematic/Model.h"

class QAction;
class QLabel;
class QTabWidget;
class QToolButton;

namespace canvo {
namespace sdf {
namespace unitdialog {

class ActorView;
class StateWidget;

/// The dock window of one function block of a diagram: the unit type's name (and, for users below
/// the advanced unit skill level, its description), a live preview of the block, a help button, and
/// as body the block's plug-in "dialog" widget, the table of its inputs, outputs and internal state,
/// or both on the tabs "<widget title or Simple>" and "Advanced" (with the advanced type-system
/// features, or at any level for a block with internal state).
///
/// How a diagram view hosts it:
/// - create it with the object name stored for the block (`DialogObjectNameRole`) or a fresh unique
///   one, the diagram scene and the block's index, and no parent; the dialog stores the name in
///   the block and takes it as its object name, and the block's `DialogVisibleRole` turns true;
/// - add it to a main window as a floating dock (`addDockWidget`), move it where the block's dialog
///   belongs and mark the layout modified;
/// - it deletes itself when closed (the user's close sets `DialogVisibleRole` false and marks the
///   layout modified) and closes itself when the block's `DialogVisibleRole` turns false for any
///   other reason, a removed block included. Moving it marks the layout modified.
class UnitDialog : public QDockWidget {
  Q_OBJECT
public:
  UnitDialog(const QString& objectName, const schematic::ModelPtr& scene, const model::ModelIndex& index,
             QWidget* parent);
  ~UnitDialog() override;

  /// The shared Help action for the block's dialog ("<help context>/dialog"); null when the
  /// editor's help system is not running.
  QAction* helpAction() const;
  /// Whether the block's GUI plug-in supplied a "dialog" widget (which this dialog shows).
  bool isPluginDialogAvailable() const;

  const model::ModelIndex& index() const { return _index; }
  ActorView* actorView() const { return _actorView; }
  QLabel* titleLabel() const { return _titleLabel; }
  /// Null while the description is not shown.
  QLabel* descriptionLabel() const { return _descriptionShown ? _descriptionLabel : nullptr; }
  QToolButton* helpButton() const { return _helpButton; }
  /// The plug-in's widget, null without one.
  QWidget* pluginDialog() const { return _dialogWidget; }
  /// The table widget of the block's variables, null when the dialog shows none.
  StateWidget* stateWidget() const { return _stateWidget; }
  /// Null unless both bodies are shown on tabs.
  QTabWidget* tabWidget() const { return _tab; }

public slots:
  void on_dataChanged(const canvo::sdf::model::ModelIndex& index, canvo::sdf::model::DataRole role);
  void translate();
  void on_actorView_heightChanged(int delta);
  void on_helpButton_clicked();

protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  void markLayoutModified() const;
  /// Whether a press at a point of the dock lies on the plug-in widget.
  bool isOnPluginDialog(const QPoint& dockPoint) const;

  model::ModelPtr _model;
  schematic::ModelPtr _scene;
  model::ModelIndex _index;
  QLabel* _titleLabel = nullptr;
  QLabel* _descriptionLabel = nullptr;
  bool _descriptionShown = false;
  ActorView* _actorView = nullptr;
  QToolButton* _helpButton = nullptr;
  QPointer<QWidget> _dialogWidget;
  StateWidget* _stateWidget = nullptr;
  QTabWidget* _tab = nullptr;
  int _pluginTabIndex = -1;
  int _stateTabIndex = -1;
  /// Set once the model reports the dialog's block gone or invisible, so closing writes nothing.
  bool _closing = false;
};

} // namespace unitdialog
} // namespace sdf
} // namespace canvo

#endif
