#include "canvo/variablemanager/MainView.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "canvo/HelpSystem.h"
#include "canvo/gui/SplitterRoom.h"
#include "canvo/variablemanager/Model.h"
#include "canvo/variablemanager/TableDelegate.h"
#include "morlin/model/Project.h"
#include "tyk/qt/translation/Manager.h"

namespace canvo {
namespace variablemanager {

using project::GlobalVariablePtr;
using project::Project;

MainView::MainView(Project* project, QWidget* parent)
    : QWidget(parent), _project(project), _model(new Model(this, project)), _view(new QTableView(this)),
      _delegate(new TableDelegate(this, _model)), _addButton(new QPushButton(this)),
      _removeButton(new QPushButton(this)), _helpButton(new QPushButton(this)) {
  _view->setModel(_model);
  _view->setItemDelegate(_delegate);
  _view->verticalHeader()->hide();
  // The last column fills the rest of the width: fitColumns sizes it with the others.
  _view->horizontalHeader()->setStretchLastSection(false);
  _helpButton->setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/context_help16.png")));
  _helpButton->setFixedWidth(25);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(_addButton);
  buttons->addWidget(_removeButton);
  buttons->addWidget(_helpButton);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);
  top->addWidget(_view);
  top->addLayout(buttons);

  connect(_addButton, &QPushButton::clicked, this, &MainView::on_addButton_clicked);
  connect(_removeButton, &QPushButton::clicked, this, &MainView::on_removeButton_clicked);
  connect(_helpButton, &QPushButton::clicked, this, &MainView::on_helpButton_clicked);
  connect(_view, &QTableView::clicked, this, &MainView::on_view_clicked);
  // The current row also moves by keys and when rows go; "Remove" follows it.
  connect(_view->selectionModel(), &QItemSelectionModel::currentChanged, this, &MainView::updateButtons);
  connect(_project, &Project::globalVariableRefsChanged, this, &MainView::updateButtons);
  connect(_project, &Project::modeChanged, this, &MainView::on_projectModeChanged);
  _view->viewport()->installEventFilter(this);
  connect(_model, &Model::rowsInserted, this, &MainView::fitColumns);
  connect(_model, &Model::rowsRemoved, this, &MainView::fitColumns);
  connect(_model, &Model::dataChanged, this, &MainView::on_model_dataChanged);
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &MainView::translate);
  updateButtons();
  translate();
}

void MainView::translate() {
  _addButton->setText(tr("Add..."));
  _removeButton->setText(tr("Remove"));
  _model->translate();
}

void MainView::on_projectModeChanged(Project::Mode_t) { updateButtons(); }

void MainView::on_addButton_clicked() {
  if (QAction* const action = _project->addGlobalVariableAction()) {
    action->trigger();
  }
  updateButtons();
}

void MainView::on_removeButton_clicked() {
  const GlobalVariablePtr variable = _model->variable(_view->currentIndex());
  if (variable) {
    if (QAction* const action = _project->removeGlobalVariableAction()) {
      action->setData(QVariant::fromValue(variable));
      action->trigger();
    }
  }
  updateButtons();
}

void MainView::on_helpButton_clicked() {
  if (HelpSystem* const help = HelpSystem::singleton()) {
    help->showHelp(QStringLiteral("global_variables"));
  }
}

void MainView::updateButtons() {
  if (_project->getMode() == Project::DebugMode) {
    _addButton->setEnabled(false);
    _removeButton->setEnabled(false);
    return;
  }
  _addButton->setEnabled(true);
  const QModelIndex current = _view->currentIndex();
  const GlobalVariablePtr variable = _model->variable(current);
  if (!current.isValid() || _model->numVariables() == 0 || !variable) {
    _removeButton->setEnabled(false);
    return;
  }
  if (_project->morlinProject()->isGlobalVariableReferenced(variable->variable())) {
    _removeButton->setEnabled(false);
    return;
  }
  _removeButton->setEnabled(true);
}

void MainView::on_view_clicked(const QModelIndex&) { updateButtons(); }

namespace {

// The width a column needs for its texts and its header.
int wantedWidth(const QTableView& view, int column) {
  // The table view hides its measure of a column, which its base class offers.
  return qMax(static_cast<const QAbstractItemView&>(view).sizeHintForColumn(column),
              view.horizontalHeader()->sectionSizeHint(column));
}

} // namespace

void MainView::fitColumns() {
  QHeaderView* const header = _view->horizontalHeader();
  const int name = wantedWidth(*_view, Model::NameColumn);
  const int type = wantedWidth(*_view, Model::TypeColumn);
  // First the room: beside the chart the table takes the pixels its columns' texts lack, up to
  // half the width, and has its new width from here on.
  gui::widenInSplitter(this, name + type + wantedWidth(*_view, Model::ValueColumn) +
                                 wantedWidth(*_view, Model::LastRunColumn) - _view->viewport()->width());
  const int available = _view->viewport()->width();
  const int least = header->minimumSectionSize();
  // The value column comes first, then the last run's; name and type keep at least their least
  // width.
  const int value = qMax(least, qMin(wantedWidth(*_view, Model::ValueColumn), available - 3 * least));
  const int lastRun =
      qMax(least, qMin(wantedWidth(*_view, Model::LastRunColumn), available - value - 2 * least));
  const int rest = available - value - lastRun;
  int nameWidth = name;
  int typeWidth = type;
  if (name + type > rest) {
    // Too narrow for both: they share what is left in the ratio of their wishes, each keeping its
    // least width.
    const int share = static_cast<int>(static_cast<qint64>(rest) * name / (name + type));
    nameWidth = qMax(least, qMin(share, rest - least));
    typeWidth = qMax(least, rest - nameWidth);
  }
  header->resizeSection(Model::NameColumn, nameWidth);
  header->resizeSection(Model::TypeColumn, typeWidth);
  header->resizeSection(Model::ValueColumn, value);
  // The last run's column takes the rest of the width. The header's own stretch of its last
  // section is not used: it measures the header, which may not have its final width yet, and keeps
  // the section at a width of its own, so that the columns came out wider than the table and the
  // last run's hid behind a horizontal scroll bar.
  header->resizeSection(Model::LastRunColumn, qMax(least, available - nameWidth - typeWidth - value));
}

bool MainView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _view->viewport() && event->type() == QEvent::Resize) {
    fitColumns();
  }
  return QWidget::eventFilter(watched, event);
}

void MainView::on_model_dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
  // Live values change every poll, a cell at a time: only the changed cells are measured, not the
  // whole column.
  for (const int column : {int(Model::ValueColumn), int(Model::LastRunColumn)}) {
    if (topLeft.column() > column || bottomRight.column() < column) {
      continue;
    }
    const int shown = _view->horizontalHeader()->sectionSize(column);
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
      if (_view->sizeHintForIndex(_model->index(row, column)).width() > shown) {
        fitColumns();
        return;
      }
    }
  }
}

} // namespace variablemanager
} // namespace canvo
