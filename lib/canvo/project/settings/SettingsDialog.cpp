/*
 * Lets the user edit a project's skill levels with three sliders and writes them back on OK or
 * Apply. Levels flow from the project's Skill into the sliders in setProject and back in
 * applySettings; in between, on_modified records that something changed and enables Apply. The
 * sliders signal even when their position stays, so the order of the constructor's last steps and
 * the translating flag keep loading and relabelling from counting as edits.
 */
#include "canvo/project/settings/SettingsDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "canvo/project/Project.h"
#include "canvo/project/settings/Skill.h"
#include "canvo/project/settings/SkillSlider.h"
#include "tyk/qt/translation/Manager.h"

namespace canvo {
namespace project {
namespace settings {

namespace {

// With these values a slider runs from 0 to 20 in steps of 5; 20 is the extra top position that
// reads as -1.
const int kMaximumLevel = 15;
const int kStep = 5;

} // namespace

SettingsDialog::SettingsDialog(Project* project, QWidget* parent)
    : QDialog(parent), _device(new SkillSlider(kMaximumLevel, kStep, this)),
      _unit(new SkillSlider(kMaximumLevel, kStep, this)),
      _typeSystem(new SkillSlider(kMaximumLevel, kStep, this)),
      _buttons(
          new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply)) {
  setWindowTitle(tr("Project Settings"));
  setWindowIcon(QIcon(QStringLiteral(":/canvo_lib/icons/settings16.png")));

  auto* group = new QGroupBox(tr("Skill settings"));
  auto* grid = new QGridLayout(group);
  const QString rows[3] = {tr("Device skill level:"), tr("Unit skill level:"),
                           tr("Type system skill level:")};
  SkillSlider* const sliders[3] = {_device, _unit, _typeSystem};
  for (int row = 0; row < 3; ++row) {
    grid->addWidget(new QLabel(rows[row]), row, 0);
    grid->addWidget(sliders[row], row, 1);
    grid->addWidget(sliders[row]->valueLabel(), row, 2);
  }
  grid->setColumnMinimumWidth(2, 30);
  grid->setHorizontalSpacing(50);

  auto* top = new QVBoxLayout(this);
  // The dialog follows the size its layout asks for and cannot be resized by hand.
  top->setSizeConstraint(QLayout::SetFixedSize);
  top->addWidget(group);
  top->addWidget(_buttons);
  _buttons->button(QDialogButtonBox::Apply)->setEnabled(false);
  connect(_buttons, &QDialogButtonBox::clicked, this, &SettingsDialog::on_buttonClicked);

  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &SettingsDialog::translate);
  translate();
  setProject(project);
  // Only now: loading the levels is no change.
  for (SkillSlider* slider : sliders) {
    connect(slider, &QSlider::valueChanged, this, &SettingsDialog::on_modified);
  }
}

void SettingsDialog::translate() {
  // Each key is the lowest level its label applies to, so level 5 up to 9 reads "medium"; -1
  // labels the top position.
  const QMap<int, QString> labels{{-1, tr("no restriction")},
                                  {Skill::SKILL_EASY, tr("easy")},
                                  {Skill::SKILL_MEDIUM, tr("medium")},
                                  {Skill::SKILL_ADVANCED, tr("advanced")},
                                  {15, tr("expert")}};
  // New labels make every slider announce its level again; the levels stay, so this is no change.
  _translating = true;
  _device->setValueLabels(labels);
  _unit->setValueLabels(labels);
  _typeSystem->setValueLabels(labels);
  _translating = false;
}

void SettingsDialog::setProject(Project* project) {
  _project = project;
  // Without a project or its skill object the sliders keep their positions, and applySettings
  // writes nothing.
  if (!_project || !_project->skill()) {
    return;
  }
  const Skill* const skill = _project->skill();
  _device->setValue(skill->deviceSkillLevel());
  _unit->setValue(skill->unitSkillLevel());
  _typeSystem->setValue(skill->typeSystemFeatureSkillLevel());
}

void SettingsDialog::applySettings() {
  if (_project && _project->skill()) {
    Skill* const skill = _project->skill();
    // The levels are written even if nothing was edited, and each setter emits its signal; only
    // the layout flag below depends on a real change.
    skill->setDeviceSkillLevel(_device->value());
    skill->setUnitSkillLevel(_unit->value());
    skill->setTypeSystemFeatureSkillLevel(_typeSystem->value());
    if (_modified) {
      _project->setLayoutModified(true);
    }
  }
  _modified = false;
  _buttons->button(QDialogButtonBox::Apply)->setEnabled(false);
}

void SettingsDialog::on_buttonClicked(QAbstractButton* button) {
  // The role tells the buttons apart independently of their translated text. OK applies before it
  // accepts, so the project is up to date when the caller regains control; Cancel drops only what
  // was not applied yet.
  switch (_buttons->buttonRole(button)) {
  case QDialogButtonBox::AcceptRole:
    applySettings();
    accept();
    break;
  case QDialogButtonBox::RejectRole:
    reject();
    break;
  case QDialogButtonBox::ApplyRole:
    applySettings();
    break;
  default:
    break;
  }
}

void SettingsDialog::on_modified() {
  // The sliders emit synchronously inside setValueLabels, so the flag is still set when their
  // signals arrive here.
  if (_translating) {
    return;
  }
  _modified = true;
  _buttons->button(QDialogButtonBox::Apply)->setEnabled(true);
}

} // namespace settings
} // namespace project
} // namespace canvo
