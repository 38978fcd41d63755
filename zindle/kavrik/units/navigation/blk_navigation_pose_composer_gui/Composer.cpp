/*
 * Shows two check boxes and a unit selector for the block's pose inputs. The constructor loads
 * them from the inputs and then connects the slots, each of which writes one input when its widget
 * changes. The two check box slots also decide which of the dependent widgets can be used.
 */
#include "Composer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {
namespace pose {

typedef tyk::core::variant::Variant Variant;

Composer::Composer(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _validPose(new QCheckBox(this)), _withPhi(new QCheckBox(this)),
      _phiUnitCb(new QComboBox(this)) {
  _validPose->setObjectName("validPose");
  _withPhi->setObjectName("withPhi");
  _phiUnitCb->setObjectName("phiUnitCb");
  // Two empty entries must exist before an index can be selected; translate() gives them their
  // texts.
  _phiUnitCb->addItems({QString(), QString()});
  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->addWidget(_validPose);
  QHBoxLayout* row = new QHBoxLayout;
  row->addWidget(_withPhi);
  row->addWidget(_phiUnitCb);
  row->addStretch();
  layout->addLayout(row);

  // The values are loaded before the signals are connected, so opening the dialog writes nothing
  // back to the inputs.
  _validPose->setChecked(readInput("pose_valid").toBool());
  _withPhi->setChecked(readInput("orientation_valid").toBool());
  _phiUnitCb->setCurrentIndex(readInput("orientation_radians").toBool() ? 1 : 0);
  _phiUnitCb->setEnabled(_withPhi->isChecked());
  connect(_validPose, &QCheckBox::toggled, this, &Composer::on_validPose_toggled);
  connect(_withPhi, &QCheckBox::toggled, this, &Composer::on_withPhi_toggled);
  connect(_phiUnitCb, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &Composer::on_phiUnitCb_currentIndexChanged);
  translate();
}

// The bundle is ignored; the widgets take their values from the inputs once, in the constructor.
void Composer::update(const plugin::gui::UnitHistoryBundle&) {}

// Disabling the orientation box leaves its check mark and "orientation_valid" as they are, so the
// earlier choice returns when the pose is made valid again.
void Composer::on_validPose_toggled(bool checked) {
  writeInput("pose_valid", Variant(checked));
  _withPhi->setEnabled(checked);
  _phiUnitCb->setEnabled(checked && _withPhi->isChecked());
}

void Composer::on_withPhi_toggled(bool checked) {
  writeInput("orientation_valid", Variant(checked));
  _phiUnitCb->setEnabled(checked && _validPose->isChecked());
}

// Index 0 is degrees and 1 is radians, the same mapping the constructor uses.
void Composer::on_phiUnitCb_currentIndexChanged(int index) {
  writeInput("orientation_radians", Variant(index == 1));
}

// Changing an item's text does not change the current index, so a language change writes no input.
void Composer::translate() {
  _validPose->setText(trans("Valid pose"));
  _withPhi->setText(trans("Orientation in"));
  _phiUnitCb->setItemText(0, trans("degrees"));
  _phiUnitCb->setItemText(1, trans("radians"));
}

} // namespace pose
} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik
