#ifndef CANVO_VARIABLEMANAGER_MAINVIEW_H
#define CANVO_VARIABLEMANAGER_MAINVIEW_H

#include <QWidget>

#include "canvo/project/Project.h"

class QModelIndex;
class QPushButton;
class QTableView;

namespace canvo {
namespace variablemanager {

class Model;
class TableDelegate;

/// The global variable manager: the table of the project's global variables with "Add...",
/// "Remove" and a help button below it. The columns share the table's width: the value column
/// gets the width of its texts first, name and type what is left, and the last column takes the
/// rest, so no value hides behind a scroll bar while the table can hold it. Beside the chart the
/// table first widens, up to half the width, where its columns' texts need more room.
class MainView : public QWidget {
  Q_OBJECT
public:
  MainView(project::Project* project, QWidget* parent);

  Model* model() const { return _model; }
  QTableView* view() const { return _view; }
  TableDelegate* delegate() const { return _delegate; }
  QPushButton* addButton() const { return _addButton; }
  QPushButton* removeButton() const { return _removeButton; }
  QPushButton* helpButton() const { return _helpButton; }

public slots:
  void translate();
  void on_projectModeChanged(canvo::project::Project::Mode_t mode);
  void on_addButton_clicked();
  void on_removeButton_clicked();
  void on_helpButton_clicked();
  void updateButtons();
  void on_view_clicked(const QModelIndex& index);
  /// Shares the table's width among the columns (see the class).
  void fitColumns();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  /// Fits the columns again when a changed value no longer fits its column; changes that fit leave
  /// widths the user dragged alone.
  void on_model_dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);

  project::Project* _project;
  Model* _model;
  QTableView* _view;
  TableDelegate* _delegate;
  QPushButton* _addButton;
  QPushButton* _removeButton;
  QPushButton* _helpButton;
};

} // namespace variablemanager
} // namespace canvo

#endif
