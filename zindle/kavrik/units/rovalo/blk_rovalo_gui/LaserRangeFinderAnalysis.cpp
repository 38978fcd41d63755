/*
 * Mirrors the inputs and the result of an analysis block in a scene, without writing anything
 * back. The constructor fills the scene from the current values, and update then replaces the
 * parts for which a bundle brings a new value. The scan passes through drawableScan on both
 * routes, while the angles and the distance go to the scene as they are.
 */
#include "LaserRangeFinderAnalysis.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "DrawableScan.h"
#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "tyk/qt/laserrangefinder/View.h"

namespace kavrik {
namespace units {
namespace rovalo {
namespace dialog {

typedef tyk::core::variant::Variant Variant;
using tyk::core::LaserScanMessage;

LaserRangeFinderAnalysis::LaserRangeFinderAnalysis(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _view(new tyk::qt::laserrangefinder::View(this)), _scene(this),
      _fit(new QPushButton(this)), _originalSize(new QPushButton(this)) {
  _fit->setObjectName("fit");
  _originalSize->setObjectName("originalSize");
  QVBoxLayout* layout = new QVBoxLayout(this);
  QHBoxLayout* buttons = new QHBoxLayout;
  buttons->addWidget(_fit);
  buttons->addWidget(_originalSize);
  buttons->addStretch();
  layout->addLayout(buttons);
  layout->addWidget(_view);
  _view->setScene(&_scene);

  // A history of one entry is enough for each variable, because update takes just the newest
  // value.
  delegate.registerInput("rangedata", 1);
  delegate.registerInput("angle", 1);
  delegate.registerInput("opening_angle", 1);
  delegate.registerOutput("distance", 1);

  _scene.setData(drawableScan(readInput("rangedata").get<LaserScanMessage>(), &_warnedLargeScan));
  _scene.setAngle(readInput("angle").toFloat());
  _scene.setOpeningAngle(readInput("opening_angle").toFloat());
  _scene.setDistance(readOutput("distance").toFloat());

  connect(_fit, &QPushButton::clicked, _view, &tyk::qt::laserrangefinder::View::fit);
  connect(_originalSize, &QPushButton::clicked, _view, &tyk::qt::laserrangefinder::View::resetMatrix);
}

// The scene is a member and is destroyed before the base class deletes the child view, so the view
// has to let go of it first.
LaserRangeFinderAnalysis::~LaserRangeFinderAnalysis() { _view->setScene(nullptr); }

void LaserRangeFinderAnalysis::update(const plugin::gui::UnitHistoryBundle& bundle) {
  // One variable serves all four reads, so each use has to stay inside its own newestValue check;
  // outside it, a value left from the previous read could be taken for this one. The checks are
  // independent: a bundle with just a new angle moves the angle and leaves the scan, opening angle
  // and distance as they were.
  Variant value;
  if (newestValue(bundle.getInputHistory("rangedata"), &value)) {
    _scene.setData(drawableScan(value.get<LaserScanMessage>(), &_warnedLargeScan));
  }
  if (newestValue(bundle.getInputHistory("angle"), &value)) {
    _scene.setAngle(value.toFloat());
  }
  if (newestValue(bundle.getInputHistory("opening_angle"), &value)) {
    _scene.setOpeningAngle(value.toFloat());
  }
  if (newestValue(bundle.getOutputHistory("distance"), &value)) {
    _scene.setDistance(value.toFloat());
  }
}

void LaserRangeFinderAnalysis::translate() {
  _fit->setText(trans("Fit"));
  _originalSize->setText(trans("Original size"));
}

} // namespace dialog
} // namespace rovalo
} // namespace units
} // namespace kavrik
