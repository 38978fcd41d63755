#include "canvo/componentlibrary/LibraryWidget.h"

#include <QAbstractItemModel>
#include <QVBoxLayout>

#include "canvo/componentlibrary/Buttons.h"
#include "canvo/componentlibrary/TreeView.h"

namespace canvo {
namespace componentlibrary {

LibraryWidget::LibraryWidget(QWidget* parent, QAbstractItemModel* model, project::Project* project)
    : QWidget(parent) {
  _treeView = new TreeView(this);
  _treeView->setModel(model);
  _treeView->expandToDepth(0);
  _buttons = new Buttons(this, project);
  QVBoxLayout* const layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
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
