#ifndef CANVO_COMPONENTLIBRARY_LIBRARYWIDGET_H
#define CANVO_COMPONENTLIBRARY_LIBRARYWIDGET_H

#include <QTimer>
#include <QWidget>

class QAbstractItemModel;

namespace canvo {
namespace project {
class Device;
class Project;
} // namespace project
namespace componentlibrary {

class Buttons;
class Filter;
class ItemProxy;
class TreeView;

/// The palette beside a diagram: the search field, the library's tree (through the filter proxy
/// when the model is a project's library) and the device buttons, top to bottom. Beside a diagram
/// it widens, up to half the width, where the names its tree shows need more room than it has.
class LibraryWidget : public QWidget {
  Q_OBJECT
public:
  LibraryWidget(QWidget* parent, QAbstractItemModel* model, project::Project* project);

  TreeView* treeView() const { return _treeView; }
  Buttons* buttons() const { return _buttons; }
  Filter* filter() const { return _filter; }
  /// The filter proxy between the library and the tree; null for a model that is no library.
  ItemProxy* proxy() const { return _proxy; }

signals:
  void deviceClicked(canvo::project::Device* device);

public slots:
  void on_model_modelReset();

protected:
  void showEvent(QShowEvent* event) override;

private:
  /// Once the events at hand are done: the room the tree's shown names need.
  void fitLater();

  Filter* _filter;
  ItemProxy* _proxy = nullptr;
  TreeView* _treeView;
  Buttons* _buttons;
  QTimer _fit;
};

} // namespace componentlibrary
} // namespace canvo

#endif
