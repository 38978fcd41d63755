#ifndef CANVO_COMPONENTLIBRARY_LIBRARYWIDGET_H
#define CANVO_COMPONENTLIBRARY_LIBRARYWIDGET_H

#include <QWidget>

class QAbstractItemModel;

namespace canvo {
namespace project {
class Device;
class Project;
} // namespace project
namespace componentlibrary {

class Buttons;
class TreeView;

/// The palette beside a diagram: the library's tree above the device buttons.
class LibraryWidget : public QWidget {
  Q_OBJECT
public:
  LibraryWidget(QWidget* parent, QAbstractItemModel* model, project::Project* project);

  TreeView* treeView() const { return _treeView; }
  Buttons* buttons() const { return _buttons; }

signals:
  void deviceClicked(canvo::project::Device* device);

public slots:
  void on_model_modelReset();

private:
  TreeView* _treeView;
  Buttons* _buttons;
};

} // namespace componentlibrary
} // namespace canvo

#endif
