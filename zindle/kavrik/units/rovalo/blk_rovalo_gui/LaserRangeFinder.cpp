/*
 * Shows a block's scan in a scene and lets the user change the glare threshold. Scans arrive by
 * two routes, the constructor's first read and later history bundles, and both pass through
 * drawableScan with the same warning flag before they reach the scene. Threshold edits go the
 * other way, from the spin box to the scene and to the block's input.
 */
#include "LaserRangeFinder.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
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

LaserRangeFinder::LaserRangeFinder(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _view(new tyk::qt::laserrangefinder::View(this)), _scene(this), _label(new QLabel(this)),
      _glareIntensity(new QSpinBox(this)), _fit(new QPushButton(this)), _originalSize(new QPushButton(this)) {
  _glareIntensity->setObjectName("glare_intensity_spinbox");
  _fit->setObjectName("fit");
  _originalSize->setObjectName("originalSize");
  // The range must come before the value: a QSpinBox starts with a maximum of 99, so a stored 5000
  // would otherwise be clamped to 99.
  _glareIntensity->setRange(0, 65535);
  _glareIntensity->setValue(readInput("glare_intensity").toInt());
  // Taken from the spin box rather than the input, so the scene uses the clamped number on
  // display: a stored 70000 gives 65535 in both. It is set before the first setData so that this
  // scan already uses it.
  _scene.setGlareIntensity(_glareIntensity->value());

  QVBoxLayout* layout = new QVBoxLayout(this);
  QFormLayout* form = new QFormLayout;
  form->addRow(_label, _glareIntensity);
  QHBoxLayout* buttons = new QHBoxLayout;
  buttons->addWidget(_fit);
  buttons->addWidget(_originalSize);
  buttons->addStretch();
  form->addRow(buttons);
  layout->addLayout(form);
  layout->addWidget(_view);
  _view->setScene(&_scene);

  delegate.registerOutput("scan", 1);
  _scene.setData(drawableScan(readOutput("scan").get<LaserScanMessage>(), &_warnedLargeScan));

  connect(_fit, &QPushButton::clicked, _view, &tyk::qt::laserrangefinder::View::fit);
  connect(_originalSize, &QPushButton::clicked, _view, &tyk::qt::laserrangefinder::View::resetMatrix);
  // Connected after the stored value was filled in, so opening the dialog does not write the input
  // back.
  connect(_glareIntensity, qOverload<int>(&QSpinBox::valueChanged), this,
          &LaserRangeFinder::on_glare_intensity_spinbox_valueChanged);
}

LaserRangeFinder::~LaserRangeFinder() {
  // The scene goes before the view that shows it.
  _view->setScene(nullptr);
}

void LaserRangeFinder::on_glare_intensity_spinbox_valueChanged(int value) {
  _scene.setGlareIntensity(value);
  writeInput("glare_intensity", Variant::fromInt(value));
}

void LaserRangeFinder::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  // Without a new value in the bundle the scene keeps the scan it already shows.
  if (newestValue(bundle.getOutputHistory("scan"), &value)) {
    _scene.setData(drawableScan(value.get<LaserScanMessage>(), &_warnedLargeScan));
  }
}

void LaserRangeFinder::translate() {
  _fit->setText(trans("Fit"));
  _originalSize->setText(trans("Original size"));
  _label->setText(trans("Glare intensity"));
}

} // namespace dialog
} // namespace rovalo
} // namespace units
} // namespace kavrik
