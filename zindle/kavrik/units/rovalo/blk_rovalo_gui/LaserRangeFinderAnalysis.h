#ifndef KAVRIK_UNITS_ROVALO_DIALOG_LASERRANGEFINDERANALYSIS_H
#define KAVRIK_UNITS_ROVALO_DIALOG_LASERRANGEFINDERANALYSIS_H

#include "plugin/gui/UnitDialog.h"
#include "tyk/qt/laserrangefinder/AnalysisScene.h"

class QPushButton;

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

/// Draws the scan a laser range finder analysis block works on ("rangedata"), the sector it
/// looks into ("angle", "opening_angle") and the distance it found there ("distance").
class LaserRangeFinderAnalysis : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit LaserRangeFinderAnalysis(plugin::gui::UnitDelegate& delegate);
  ~LaserRangeFinderAnalysis() override;
  void translate() override;
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;

  tyk::qt::laserrangefinder::AnalysisScene& scene() { return _scene; }
  tyk::qt::laserrangefinder::View* view() const { return _view; }

private:
  tyk::qt::laserrangefinder::View* _view;
  tyk::qt::laserrangefinder::AnalysisScene _scene;
  QPushButton* _fit;
  QPushButton* _originalSize;
  bool _warnedLargeScan = false;
};

} // namespace dialog
} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
