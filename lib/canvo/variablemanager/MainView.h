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
/// "Remove" and a help button below it.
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

private:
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
