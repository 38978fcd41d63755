#ifndef CANVO_PROJECT_SETTINGS_SETTINGSDIALOG_H
#define CANVO_PROJECT_SETTINGS_SETTINGSDIALOG_H

#include <QDialog>

class QAbstractButton;
class QDialogButtonBox;
class QGroupBox;
class QLabel;

namespace canvo {
namespace project {
class Project;
namespace settings {

class SkillSlider;

/// Edits the project's three skill levels (devices, units, type-system features).
class SettingsDialog : public QDialog {
  Q_OBJECT
public:
  SettingsDialog(Project* project, QWidget* parent);

  /// Sets the sliders from the project's levels.
  void setProject(Project* project);
  /// Writes the sliders' levels to the project; after a change the layout counts as modified.
  void applySettings();

  SkillSlider* deviceSlider() const { return _device; }
  SkillSlider* unitSlider() const { return _unit; }
  SkillSlider* typeSystemSlider() const { return _typeSystem; }
  QDialogButtonBox* buttons() const { return _buttons; }
  bool isModified() const { return _modified; }

public slots:
  void translate();
  void on_buttonClicked(QAbstractButton* button);
  void on_modified();

private:
  Project* _project = nullptr;
  SkillSlider* _device;
  SkillSlider* _unit;
  SkillSlider* _typeSystem;
  QDialogButtonBox* _buttons;
  bool _modified = false;
  /// Set while new labels make the sliders announce their unchanged levels.
  bool _translating = false;
};

} // namespace settings
} // namespace project
} // namespace canvo

#endif
