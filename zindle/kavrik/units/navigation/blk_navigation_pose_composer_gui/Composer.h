#ifndef KAVRIK_UNITS_NAVIGATION_DIALOG_POSE_COMPOSER_H
#define KAVRIK_UNITS_NAVIGATION_DIALOG_POSE_COMPOSER_H

#include "plugin/gui/UnitDialog.h"

class QCheckBox;
class QComboBox;

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {
namespace pose {

/// The Pose Composer's switches: whether the pose is valid, whether it has an orientation and
/// whether "phi" is in degrees or radians, each written to the block input it stands for.
class Composer : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit Composer(plugin::gui::UnitDelegate& delegate);

  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

  QCheckBox* validPose() const { return _validPose; }
  QCheckBox* withPhi() const { return _withPhi; }
  QComboBox* phiUnit() const { return _phiUnitCb; }

public slots:
  void on_validPose_toggled(bool checked);
  void on_withPhi_toggled(bool checked);
  void on_phiUnitCb_currentIndexChanged(int index);

private:
  QCheckBox* _validPose;
  QCheckBox* _withPhi;
  QComboBox* _phiUnitCb;
};

} // namespace pose
} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
