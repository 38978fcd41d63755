#ifndef KAVRIK_UNITS_NAVIGATION_DIALOG_POSE_DECOMPOSER_H
#define KAVRIK_UNITS_NAVIGATION_DIALOG_POSE_DECOMPOSER_H

#include "plugin/gui/UnitDialog.h"

class QComboBox;
class QLabel;

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {
namespace pose {

/// The Pose Decomposer's unit selector: "phi" in degrees or radians, written to the block input
/// "orientation_radians".
class Decomposer : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit Decomposer(plugin::gui::UnitDelegate& delegate);

  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

  QLabel* label() const { return _label; }
  QComboBox* phiUnit() const { return _phiUnitCb; }

public slots:
  void on_phiUnitCb_currentIndexChanged(int index);

private:
  QLabel* _label;
  QComboBox* _phiUnitCb;
};

} // namespace pose
} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
