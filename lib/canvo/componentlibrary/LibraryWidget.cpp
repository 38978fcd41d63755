#include "canvo/componentlibrary/LibraryWidget.h"

#include <QAbstractItemModel>
#include <QVBoxLayout>

#include "canvo/componentlibrary/Buttons.h"
#include "canvo/componentlibrary/Filter.h"
#include "canvo/componentlibrary/ItemProxy.h"
#include "canvo/componentlibrary/Library.h"
#include "canvo/componentlibrary/TreeView.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/model/Model.h"

namespace canvo {
namespace componentlibrary {

LibraryWidget::LibraryWidget(QWidget* parent, QAbstractItemModel* model, project::Project* project)
    : QWidget(parent) {
  _filter = new Filter(this);
  _treeView = new TreeView(this);
  // Block icons carry short texts: drawn at 24 pixels they can still be read.
  _treeView->setIconSize(QSize(24, 24));
  Library* const library = qobject_cast<Library*>(model);
  if (library && library->model() && library->model()->project() && library->model()->project()->skill()) {
    _proxy = new ItemProxy(library);
    _proxy->setParent(this);
    _treeView->setModel(_proxy);
    connect(_filter, &Filter::filterTermChanged, _proxy, &ItemProxy::on_filterTermChanged);
  } else {
    _treeView->setModel(model);
  }
  connect(_filter, &Filter::filterTermChanged, _treeView, &TreeView::on_filterTermChanged);
  _treeView->expandToDepth(0);
  _buttons = new Buttons(this, project);
  QVBoxLayout* const layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(_filter);
  layout->addWidget(_treeView);
  layout->addWidget(_buttons);

  connect(_treeView, &TreeView::deviceClicked, _buttons, &Buttons::on_deviceClicked);
  connect(_treeView, &TreeView::deviceInstanceClicked, _buttons, &Buttons::on_deviceInstanceClicked);
  connect(this, &LibraryWidget::deviceClicked, _buttons, &Buttons::on_deviceClicked);
  if (model) {
    connect(model, &QAbstractItemModel::modelReset, this, &LibraryWidget::on_model_modelReset);
  }
}

void LibraryWidget::on_model_modelReset() { emit deviceClicked(nullptr); }

} // namespace componentlibrary
} // namespace canvo
