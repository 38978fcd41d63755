/*
 * Shows one row per device of the other project, each with a combo box of the open project's
 * devices of the same type. The constructor groups the candidates by type id and builds the rows;
 * each change of a combo box then runs update, which refills all boxes so that a device chosen in
 * one row is not offered in the others. Names, types and combo boxes are parallel lists indexed by
 * row, from which getMapping reads the result.
 */
#include "canvo/project/import/DeviceMappingDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"

namespace canvo {
namespace project {
namespace import {

namespace {

const char* const kMyFuncBlocks = "MyFuncBlocks";

QString unassigned() { return DeviceMappingDialog::tr("(unassigned)"); }

// Names from another file are shown as written, never as markup.
QLabel* plainLabel(const QString& text, bool bold) {
  auto* label = new QLabel;
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

} // namespace

DeviceMappingDialog::DeviceMappingDialog(const QMap<QString, QString>& devices, Project* project,
                                         QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      _buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)) {
  setWindowTitle(tr("Device mapping"));
  for (const DevicePtr& device : project->devices()) {
    const auto instance = device ? device->deviceInstance() : nullptr;
    const auto type = instance ? instance->deviceType() : nullptr;
    // Devices without an instance or a type have no id to match and never become candidates.
    if (!type) {
      continue;
    }
    const QString id = QString::fromStdString(type->getXmlId().toStdString());
    _available[id].append(device->name());
    if (id == QLatin1String(kMyFuncBlocks)) {
      _hasMyFuncBlocks = true;
    }
  }

  auto* grid = new QGridLayout;
  grid->addWidget(plainLabel(tr("Device name"), true), 0, 0);
  grid->addWidget(plainLabel(tr("Device type"), true), 0, 1);
  grid->addWidget(plainLabel(tr("Assigned device"), true), 0, 2);
  int row = 1;
  for (auto it = devices.begin(); it != devices.end(); ++it, ++row) {
    _deviceNames.append(it.key());
    _deviceTypes.append(it.value());
    auto* combo = new QComboBox;
    combo->addItem(unassigned());
    combo->setEnabled(false);
    grid->addWidget(plainLabel(it.key(), false), row, 0);
    grid->addWidget(plainLabel(it.value(), false), row, 1);
    grid->addWidget(combo, row, 2);
    _combos.append(combo);
    // Connected only after the placeholder is added, since the first item moves the index from -1
    // to 0 and would run update while the rows are still being built.
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &DeviceMappingDialog::update);
  }
  auto* top = new QVBoxLayout(this);
  top->addLayout(grid);
  top->addWidget(_buttons);
  connect(_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  update(0);
}

void DeviceMappingDialog::update(int) {
  // All choices are collected before any box is refilled, so that an early row also hides what a
  // later row has chosen.
  QSet<QString> taken;
  for (QComboBox* combo : _combos) {
    if (combo->currentIndex() > 0) {
      taken.insert(combo->currentText());
    }
  }
  bool complete = true;
  for (int i = 0; i < _combos.size(); ++i) {
    QComboBox* const combo = _combos[i];
    // Clearing and refilling change the current index; unblocked, each change would call update
    // again from inside this loop.
    const bool blocked = combo->blockSignals(true);
    const QString chosen = combo->currentIndex() > 0 ? combo->currentText() : QString();
    combo->clear();
    combo->addItem(unassigned());
    for (const QString& name : _available.value(_deviceTypes[i])) {
      if (!taken.contains(name) || name == chosen) {
        combo->addItem(name);
      }
    }
    const int index =
        chosen.isNull() ? 0 : combo->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(index < 0 ? 0 : index);
    combo->setEnabled(combo->count() > 1);
    combo->blockSignals(blocked);
    // Only a row that still has a candidate holds back OK. With two devices of one type here and a
    // single match in the open project, choosing it in one row leaves the other with the
    // placeholder alone, and OK is enabled.
    if (combo->currentIndex() == 0 && combo->count() > 1) {
      complete = false;
    }
  }
  _buttons->button(QDialogButtonBox::Ok)->setEnabled(complete);
}

QMap<QString, QString> DeviceMappingDialog::getMapping() const {
  QMap<QString, QString> mapping;
  for (int i = 0; i < _combos.size(); ++i) {
    if (_combos[i]->currentIndex() > 0) {
      mapping.insert(_deviceNames[i], _combos[i]->currentText());
    }
  }
  // This device type maps to itself without the user's choice whenever the open project has a
  // device of it.
  if (_hasMyFuncBlocks) {
    mapping.insert(QLatin1String(kMyFuncBlocks), QLatin1String(kMyFuncBlocks));
  }
  return mapping;
}

} // namespace import
} // namespace project
} // namespace canvo
