/*
 * Lets the user choose an HSV range by editing numbers, pasting them or drawing a region on the
 * image, and previews the range as swatches. These ways all end in the spin box group, which holds
 * the bounds for the dialog; its change signal refreshes the swatches and is passed on to the
 * dialog's own listeners. The input and the result image are both kept, and a check box selects
 * which one the view shows.
 */
#include "tyk/qt/colorrangefinder/Dialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "tyk/core/TextForms.h"
#include "tyk/cv/Convert.h"
#include "tyk/cv/Statistics.h"
#include "tyk/qt/colorrangefinder/ColorBox.h"
#include "tyk/qt/colorrangefinder/SpinBoxGroup.h"
#include "tyk/qt/gui/widgets/ImageView.h"
#include "tyk/qt/translation/Manager.h"

namespace tyk {
namespace qt {
namespace colorrangefinder {

namespace {

QToolButton* makeButton(QWidget* parent, const char* icon) {
  QToolButton* button = new QToolButton(parent);
  button->setFixedSize(24, 24);
  button->setIcon(QIcon(QString::fromLatin1(icon)));
  return button;
}

/// A channel byte as a bound of 0 to scale: the minimum rounded down, the
/// maximum up, both kept inside the scale. Single precision on purpose: the
/// bounds must match those the block computes.
int lowerBound(int byte, float scale) { return std::max(0, int(std::floor(scale * float(byte) / 255.0f))); }
// With scale 100, byte 128 is 50.2 percent: lowerBound gives 50 and upperBound 51, so the rounded
// range still contains the measured byte.
int upperBound(int byte, float scale) {
  return std::min(int(scale), int(std::ceil(scale * float(byte) / 255.0f)));
}

} // namespace

Dialog::Dialog(QWidget* parent)
    : QWidget(parent), _view(new gui::widgets::ImageView(this)),
      _spinBoxes(new SpinBoxGroup(Qt::Horizontal, this)), _colorBox(new ColorBox(this)),
      _showResult(new QCheckBox(this)), _freezeImage(new QCheckBox(this)),
      _copy(makeButton(this, ":/tyk_qt/icons/copy16.png")),
      _paste(makeButton(this, ":/tyk_qt/icons/paste16.png")) {
  QHBoxLayout* checks = new QHBoxLayout;
  checks->addWidget(_showResult);
  checks->addWidget(_freezeImage);

  QVBoxLayout* buttons = new QVBoxLayout;
  buttons->addWidget(_copy);
  buttons->addWidget(_paste);

  QHBoxLayout* bounds = new QHBoxLayout;
  bounds->addWidget(_spinBoxes);
  bounds->addStretch();
  bounds->addLayout(buttons);

  QVBoxLayout* column = new QVBoxLayout;
  column->addLayout(checks);
  column->addWidget(_view);
  column->addLayout(bounds);

  QHBoxLayout* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addLayout(column);
  outer->addWidget(_colorBox);

  _view->setRoiSelectionEnabled(true);

  connect(_view, &gui::widgets::ImageView::roiChanged, this, &Dialog::onRoiChanged);
  connect(_spinBoxes, &SpinBoxGroup::valuesChanged, this, &Dialog::onValuesChanged);
  connect(_showResult, &QCheckBox::stateChanged, this, &Dialog::onShowResultChanged);
  connect(_freezeImage, &QCheckBox::stateChanged, this, &Dialog::onFreezeImageChanged);
  connect(_copy, &QToolButton::clicked, this, &Dialog::copy);
  connect(_paste, &QToolButton::clicked, this, &Dialog::paste);
  // The manager is shared by the program; naming this dialog as receiver makes Qt drop the
  // connection when the dialog is destroyed.
  connect(&translation::Manager::singleton(), &translation::Manager::languageChanged, this,
          &Dialog::translate);

  // The spin boxes got their starting values before their signal was connected, so the first
  // swatches are requested directly.
  _colorBox->updateColors(_spinBoxes->ranges());
  translate();
}

void Dialog::setImage(const core::image::Image& image) {
  // Stored even while the result is shown, so that clearing the check box brings up the latest
  // input image.
  _image = image;
  if (!_showResult->isChecked()) {
    _view->setImage(_image, true);
  }
}

void Dialog::setResultImage(const core::image::Image& image) {
  _resultImage = image;
  if (_showResult->isChecked()) {
    _view->setImage(_resultImage, true);
  }
}

void Dialog::setRanges(int hueMin, int hueMax, int satMin, int satMax, int valMin, int valMax) {
  _spinBoxes->setRanges(hueMin, hueMax, satMin, satMax, valMin, valMax);
}

// Ignores a list that does not hold exactly six numbers, which is what keeps unusable clipboard
// text from changing the bounds.
void Dialog::setRanges(const core::IntVector& ranges) {
  if (ranges.size() == 6) {
    setRanges(ranges[0], ranges[1], ranges[2], ranges[3], ranges[4], ranges[5]);
  }
}

core::IntVector Dialog::ranges() const { return _spinBoxes->ranges(); }

void Dialog::setViewColorConversionEnabled(bool enabled) { _view->setColorConversionEnabled(enabled); }

// Blocks editing by the user only: setRanges still works from code, and copying stays possible.
void Dialog::setRangeModifiersEnabled(bool enabled) {
  _rangeModifiersEnabled = enabled;
  _spinBoxes->setEnabled(enabled);
  _paste->setEnabled(enabled);
  updateRoiSelection();
}

// Reads the form that copy() writes, as both use the stream operators of IntVector. The count is
// not checked here but in setRanges.
core::IntVector Dialog::rangesFromText(const std::string& text) {
  core::IntVector ranges;
  std::istringstream stream(text);
  stream >> ranges;
  return ranges;
}

void Dialog::translate() {
  _showResult->setText(tr("Show result"));
  _freezeImage->setText(tr("Freeze image"));
  _copy->setToolTip(tr("Copy values to clipboard"));
  _paste->setToolTip(tr("Paste values from clipboard"));
}

void Dialog::copy() {
  std::ostringstream text;
  text << ranges();
  QApplication::clipboard()->setText(QString::fromStdString(text.str()));
}

void Dialog::paste() { setRanges(rangesFromText(QApplication::clipboard()->text().toStdString())); }

// Turns a drawn region into bounds: the view's current picture is converted to HSV, the smallest
// and largest byte of each channel inside the region are found, and these are scaled to 0 to 360
// for hue and 0 to 100 for saturation and value. A failed conversion, an empty region or a result
// without three channels leaves the bounds as they were.
void Dialog::onRoiChanged(const core::Roi& roi) {
  core::image::Image hsv = cv::convert(_view->image(), core::image::HSV);
  if (hsv.isNull()) {
    return;
  }
  core::image::setRoi(hsv, roi);
  // The region is read back from the HSV image, so the test applies to what the image holds and
  // not to the argument.
  if (core::image::getRoi(hsv).isEmpty()) {
    return;
  }
  core::IntVector minimum, maximum;
  cv::minmax(hsv, minimum, maximum);
  if (minimum.size() != 3 || maximum.size() != 3) {
    return;
  }
  setRanges(lowerBound(minimum[0], 360.0f), upperBound(maximum[0], 360.0f), lowerBound(minimum[1], 100.0f),
            upperBound(maximum[1], 100.0f), lowerBound(minimum[2], 100.0f), upperBound(maximum[2], 100.0f));
  _view->clearRoi();
}

void Dialog::onValuesChanged() {
  _colorBox->updateColors(ranges());
  emit valuesChanged();
}

void Dialog::onShowResultChanged() {
  // onRoiChanged measures whatever the view shows, so selection is switched off while that is the
  // result image.
  updateRoiSelection();
  _view->setImage(_showResult->isChecked() ? _resultImage : _image, true);
}

void Dialog::onFreezeImageChanged() { _view->setFreezeImage(_freezeImage->isChecked()); }

void Dialog::updateRoiSelection() {
  // A read-only dialog must not let a drawn region change the bounds.
  _view->setRoiSelectionEnabled(!_showResult->isChecked() && _rangeModifiersEnabled);
}

} // namespace colorrangefinder
} // namespace qt
} // namespace tyk
