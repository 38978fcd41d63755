#ifndef KAVRIK_UNITS_ROVALO_DIALOG_LASERRANGEFINDER_H
#define KAVRIK_UNITS_ROVALO_DIALOG_LASERRANGEFINDER_H

#include "plugin/gui/UnitDialog.h"
#include "tyk/qt/laserrangefinder/Scene.h"

class QLabel;
class QPushButton;
class QSpinBox;

namespace tyk {
namespace qt {
namespace laserrangefinder {
class View;
}
} // namespace qt
} // namespace tyk

namespace kavrik {
namespace units {
namespace rovalo {
namespace dialog {

/// Draws the newest scan of a laser range finder block ("scan") and edits the glare intensity
/// (input "glare_intensity") from which points are highlighted, starting with the next scan.
class LaserRangeFinder : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit LaserRangeFinder(plugin::gui::UnitDelegate& delegate);
  ~LaserRangeFinder() override;
  void translate() override;
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;

  tyk::qt::laserrangefinder::Scene& scene() { return _scene; }
  tyk::qt::laserrangefinder::View* view() const { return _view; }

private slots:
  void on_glare_intensity_spinbox_valueChanged(int value);

private:
  tyk::qt::laserrangefinder::View* _view;
  tyk::qt::laserrangefinder::Scene _scene;
  QLabel* _label;
  QSpinBox* _glareIntensity;
  QPushButton* _fit;
  QPushButton* _originalSize;
  bool _warnedLargeScan = false;
};

} // namespace dialog
} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
