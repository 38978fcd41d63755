/*
 * Builds the dock window of one block and ties its life to the block's DialogVisibleRole. The
 * constructor lays out the header, picks the body, connects to the model, then stores the object
 * name and fills in the texts. From then on on_dataChanged() brings name and visibility changes
 * from the model to the window, while closeEvent() writes the user's close back. _closing and the
 * disconnect in closeEvent() keep these two directions from calling each other in a loop. Moves
 * and closes mark the project's layout modified.
 */
#include "canvo/sdf/unitdialog/UnitDialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "canvo/HelpSystem.h"
#include "canvo/project/Project.h"
#include "canvo/project/settings/Skill.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/unitdialog/ActorView.h"
#include "canvo/sdf/unitdialog/StateWidget.h"
#include "tyk/qt/translation/Manager.h"

namespace canvo {
namespace sdf {
namespace unitdialog {

namespace {

const char* const PluginDialogKind = "dialog";

// Null when the model has no project; the constructor then counts the user as not advanced and the
// level as SKILL_ANY.
project::settings::Skill* skillOf(const model::ModelPtr& model) {
  project::Project* const project = model->project();
  return project ? project->skill() : nullptr;
}

} // namespace

UnitDialog::UnitDialog(const QString& objectName, const schematic::ModelPtr& scene, const model::ModelIndex& index,
                       QWidget* parent)
    : QDockWidget(scene->data(index, model::NameRole).toString(), parent, Qt::WindowFlags()), _model(scene->model()),
      _scene(scene), _index(index) {
  Q_ASSERT(_model->data(index, model::ItemTypeRole).toInt() == model::ActorType);
  setAttribute(Qt::WA_DeleteOnClose);

  auto* const actorItem = dynamic_cast<model::ActorItem*>(_model->item(index).get());
  Q_ASSERT_X(actorItem, "UnitDialog", "actorItem");
  auto* const schematicActor = dynamic_cast<schematic::ActorItem*>(scene->item(index));
  Q_ASSERT_X(schematicActor, "UnitDialog", "schematicActor");
  _actorView = new ActorView(schematicActor, scene.get(), nullptr);

  auto* const central = new QWidget(this);
  auto* const mainLayout = new QVBoxLayout(central);
  auto* const head = new QHBoxLayout();
  auto* const texts = new QVBoxLayout();
  _titleLabel = new QLabel();
  QFont titleFont = _titleLabel->font();
  titleFont.setBold(true);
  titleFont.setPointSize(12);
  _titleLabel->setFont(titleFont);
  _titleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  texts->addWidget(_titleLabel, 0, Qt::AlignCenter);
  _descriptionLabel = new QLabel();
  QFont descriptionFont = _descriptionLabel->font();
  descriptionFont.setBold(true);
  _descriptionLabel->setFont(descriptionFont);
  _descriptionLabel->setWordWrap(true);
  head->addLayout(texts, 1);
  head->addWidget(_actorView);
  _helpButton = new QToolButton();
  if (HelpSystem* const help = HelpSystem::singleton()) {
    _helpButton->setIcon(help->helpAction(_model->data(index, model::HelpContextRole).toString())->icon());
  }
  connect(_helpButton, &QToolButton::clicked, this, &UnitDialog::on_helpButton_clicked);
  head->addWidget(_helpButton);
  mainLayout->addLayout(head);

  _dialogWidget = actorItem->widget(PluginDialogKind, true);
  project::settings::Skill* const skill = skillOf(_model);
  const bool advanced = skill && skill->isTypeSystemFeatureEnabled(project::settings::Skill::SKILL_ADVANCED);
  // A block with internal state (a motor's number, a script's text, …) shows its table at every
  // level: the plug-in's own dialog need not offer every setting.
  const bool stateful =
      !_model->data(index, model::StateVariablesRole).value<model::ModelIndexList>().isEmpty();
  // Without a plug-in widget the table stands alone; a stateless block without the advanced
  // features gets the plug-in widget alone; the rest get both. A plug-in block with one state
  // variable and no project thus has tabs 0 and 1.
  if (!_dialogWidget) {
    _stateWidget = new StateWidget(_model, index, central);
    mainLayout->addWidget(_stateWidget);
  } else if (!advanced && !stateful) {
    mainLayout->addWidget(_dialogWidget);
  } else {
    _stateWidget = new StateWidget(_model, index, nullptr);
    _tab = new QTabWidget(central);
    _tab->setTabPosition(QTabWidget::West);
    _tab->setTabShape(QTabWidget::Triangular);
    mainLayout->addWidget(_tab);
    _pluginTabIndex = _tab->addTab(_dialogWidget, QString());
    _stateTabIndex = _tab->addTab(_stateWidget, QString());
  }
  setWidget(central);

  connect(_model.get(), &model::Model::dataChanged, this, &UnitDialog::on_dataChanged);
  // The connection above must exist by now: the object name is set in on_dataChanged(), when this
  // write comes back as DialogObjectNameRole.
  scene->setData(index, objectName, model::DialogObjectNameRole);

  connect(_actorView, &ActorView::heightChanged, this, &UnitDialog::on_actorView_heightChanged);
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &UnitDialog::translate);
  // Has to run before the description is tested below, since the label is empty until translate()
  // fills it.
  translate();

  // Decided once: a later change of the skill level neither adds nor removes the description.
  const int level = skill ? skill->unitSkillLevel() : project::settings::Skill::SKILL_ANY;
  if (level != project::settings::Skill::SKILL_ANY && level < project::settings::Skill::SKILL_ADVANCED &&
      !_descriptionLabel->text().isEmpty()) {
    texts->addWidget(_descriptionLabel, 1);
    _descriptionShown = true;
  }
}

UnitDialog::~UnitDialog() {
  // The labels go before the dock; the one never placed has no other owner.
  delete _titleLabel;
  // Deleting a placed label also takes it off its parent's list of children, so the dock does not
  // delete it again.
  delete _descriptionLabel;
}

QAction* UnitDialog::helpAction() const {
  HelpSystem* const help = HelpSystem::singleton();
  return help ? help->helpAction(_model->data(_index, model::HelpContextRole).toString() + QLatin1String("/dialog"))
              : nullptr;
}

bool UnitDialog::isPluginDialogAvailable() const {
  auto* const actorItem = dynamic_cast<model::ActorItem*>(_model->item(_index).get());
  return actorItem && actorItem->widget(PluginDialogKind, false);
}

void UnitDialog::translate() {
  const morlin::sdf::ActorTypeId type(_model->data(_index, model::TypeIdRole).toUInt());
  if (ActorTypeRegistry::initialized()) {
    _titleLabel->setText(ActorTypeRegistry::singleton()->getName(type));
    _descriptionLabel->setText(ActorTypeRegistry::singleton()->getDescription(type));
  }
  // An index of -1 means the body was built without tabs, so there is no title to set.
  if (_pluginTabIndex >= 0) {
    Q_ASSERT_X(_dialogWidget && _tab, "translate", "_dialogWidget");
    const QString title = _dialogWidget ? _dialogWidget->windowTitle() : QString();
    _tab->setTabText(_pluginTabIndex, title.isEmpty() ? tr("Simple") : title);
  }
  if (_stateTabIndex >= 0) {
    Q_ASSERT_X(_tab, "translate", "_tab");
    _tab->setTabText(_stateTabIndex, tr("Advanced"));
  }
}

void UnitDialog::on_dataChanged(const model::ModelIndex& index, model::DataRole role) {
  if (index != _index) {
    return;
  }
  switch (role) {
  case model::DialogObjectNameRole:
    setObjectName(_model->data(_index, role).toString());
    break;
  case model::NameRole:
    setWindowTitle(_model->data(_index, role).toString());
    break;
  case model::DialogVisibleRole:
    // _closing is set before close(), so a second report of invisibility cannot start another
    // close. closeEvent() then finds the role already false and writes nothing.
    if (!_model->data(_index, role).toBool() && !_closing) {
      _closing = true;
      close();
    }
    break;
  default:
    break;
  }
}

void UnitDialog::markLayoutModified() const {
  if (project::Project* const project = _model->project()) {
    project->setLayoutModified(true);
  }
}

void UnitDialog::closeEvent(QCloseEvent* event) {
  // Once closing, the dialog no longer follows the model (it is deleted next).
  disconnect(_model.get(), &model::Model::dataChanged, this, &UnitDialog::on_dataChanged);
  _closing = true;
  // The block may already be gone from the model, so its item is looked up before the role is read
  // or written.
  if (_model->item(_index) && _model->data(_index, model::DialogVisibleRole).toBool()) {
    _model->setData(_index, false, model::DialogVisibleRole);
  }
  markLayoutModified();
  event->accept();
}

// Runs for moves made by the code as well, such as the one in on_actorView_heightChanged().
void UnitDialog::moveEvent(QMoveEvent* event) {
  markLayoutModified();
  event->accept();
}

void UnitDialog::on_actorView_heightChanged(int delta) {
  if (delta == 0) {
    return;
  }
  // The window grows and shrinks at its top edge while the bottom stays put. With height 400, y
  // 200 and delta 30, the minimum of 430 forces the resize and the move to y 170 keeps the bottom
  // at 600; delta -30 gives 370 and y 230.
  const QRect before = geometry();
  if (delta > 0) {
    setMinimumHeight(before.height() + delta);
  } else {
    setMaximumHeight(before.height() + delta);
  }
  move(x(), y() - delta);
  // The limits served just to force the new height; left in place they would stop the user from
  // resizing the window freely.
  setMinimumHeight(0);
  setMaximumHeight(QWIDGETSIZE_MAX);
}

// False while another tab is in front, since the widget is not visible then.
bool UnitDialog::isOnPluginDialog(const QPoint& dockPoint) const {
  // The widget may sit deep inside the dock (in the tab widget), so map through the dock.
  return _dialogWidget && _dialogWidget->isVisible() &&
         _dialogWidget->rect().contains(_dialogWidget->mapFrom(this, dockPoint));
}

void UnitDialog::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton && !isOnPluginDialog(event->pos())) {
    if (QAction* const help = helpAction()) {
      // The menu does not own the shared action, so the action outlives it.
      QMenu menu(this);
      menu.addAction(help);
      menu.exec(event->globalPos());
    }
    // Accepted even when there is no help action, so the right click does not travel on to the
    // parent.
    event->accept();
    return;
  }
  QDockWidget::mousePressEvent(event);
}

void UnitDialog::on_helpButton_clicked() {
  if (QAction* const help = helpAction()) {
    help->trigger();
  }
}

} // namespace unitdialog
} // namespace sdf
} // namespace canvo
