/*
 * Assembles the palette from search field, tree and device buttons, and wires them together. A
 * search term goes to the filter proxy and the tree, a click in the tree goes to the buttons, and
 * a model reset clears the buttons. Changes to the shown rows start the zero-length timer _fit,
 * whose handler asks the surrounding splitter for the width that the names lack.
 */
#include "canvo/componentlibrary/LibraryWidget.h"

#include <QAbstractItemModel>
#include <QScrollBar>
#include <QVBoxLayout>

#include "canvo/componentlibrary/Buttons.h"
#include "canvo/componentlibrary/Filter.h"
#include "canvo/componentlibrary/ItemProxy.h"
#include "canvo/componentlibrary/Library.h"
#include "canvo/componentlibrary/TreeView.h"
#include "canvo/gui/SplitterRoom.h"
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
    // The proxy's constructor takes no parent, so ownership passes to this widget here.
    _proxy->setParent(this);
    _treeView->setModel(_proxy);
    connect(_filter, &Filter::filterTermChanged, _proxy, &ItemProxy::on_filterTermChanged);
  } else {
    _treeView->setModel(model);
  }
  // Connected after the proxy's slot, and direct connections run in that order: the rows are
  // filtered before the tree expands them.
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

  // The names shown change when a family opens, the list scrolls, the library changes or the
  // language does.
  _fit.setSingleShot(true);
  // With a zero interval it fires once the pending events are handled, and restarting it while it
  // waits merges a burst of changes into one measurement.
  _fit.setInterval(0);
  connect(&_fit, &QTimer::timeout, this, [this] {
    // The tree's measure of its shown rows, indentation included (public in the base class only).
    const int wanted = static_cast<const QAbstractItemView&>(*_treeView).sizeHintForColumn(0);
    // Passes on the difference: names needing 180 pixels in a viewport of 150 ask for 30 more. The
    // number is zero or negative when they already fit.
    gui::widenInSplitter(this, wanted - _treeView->viewport()->width());
  });
  connect(_treeView, &QTreeView::expanded, this, &LibraryWidget::fitLater);
  connect(_treeView->verticalScrollBar(), &QScrollBar::valueChanged, this, &LibraryWidget::fitLater);
  // The proxy where there is one, so the width follows the rows that pass the filter.
  QAbstractItemModel* const shown = _treeView->model();
  if (shown) {
    connect(shown, &QAbstractItemModel::modelReset, this, &LibraryWidget::fitLater);
    connect(shown, &QAbstractItemModel::rowsInserted, this, &LibraryWidget::fitLater);
    connect(shown, &QAbstractItemModel::dataChanged, this, &LibraryWidget::fitLater);
    connect(shown, &QAbstractItemModel::layoutChanged, this, &LibraryWidget::fitLater);
  }
}

// The device last clicked may be gone after a reset, so the buttons are given none.
void LibraryWidget::on_model_modelReset() { emit deviceClicked(nullptr); }

void LibraryWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  fitLater();
}

void LibraryWidget::fitLater() { _fit.start(); }

} // namespace componentlibrary
} // namespace canvo
