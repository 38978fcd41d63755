/*
 * Shows the block's inputs in a curve editor, two number boxes and four preset buttons, and writes
 * the user's changes back. The constructor reads the current values first and connects the signals
 * afterwards; from then on the slots write what the user changes, and update brings in values from
 * the block. Values arriving through update must not be written again, so the boxes' signals are
 * blocked meanwhile. A preset takes the same way as an edited curve: it is put into the editor and
 * then stored.
 */
#include "ARB.h"

#include <cmath>
#include <vector>

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"

namespace kavrik {
namespace units {
namespace basic {
namespace generator {
namespace dialog {

typedef tyk::core::variant::Variant Variant;
using tyk::core::PointF;
using tyk::qt::gui::widgets::LabeledSpinBox;

namespace {

// The presets' circle constant; the block's stored curves were made with it.
const double kPi = 3.14159;

/// 0, 0.1, … while not above 1, summed step by step: eleven abscissae, the last
/// 0.9999999999999999.
std::vector<double> abscissae() {
  std::vector<double> xs;
  // The summing matters to preset: the sixth sum is exactly 0.5, which its equality test for the
  // square needs.
  for (double x = 0.0; x <= 1.0; x += 0.1) {
    xs.push_back(x);
  }
  return xs;
}

} // namespace

// _points is built from _view, so _view has to stay declared before it in the class.
ARB::ARB(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _view(new tyk::qt::discreteapproximator::View(this)),
      _amplitude(new LabeledSpinBox(this)), _timescale(new LabeledSpinBox(this)), _points(_view, *this) {
  _view->setObjectName("view");
  _amplitude->setObjectName("amplitude");
  _timescale->setObjectName("timescale");
  // In the order of the Preset values, since the same array is indexed by this loop and by SINE to
  // SQUARE.
  const char* const names[] = {"sin", "cos", "triangle", "square"};
  for (int i = 0; i < 4; ++i) {
    _presets[i] = new QPushButton(this);
    _presets[i]->setObjectName(names[i]);
  }

  _view->setXRange(0, tyk::qt::discreteapproximator::View::absoluteMaximum());
  _view->setHelpLookup([this] { return helpAction(QString()); });
  _amplitude->setRange(1, 1000);
  _amplitude->setSingleStep(10);
  // Both limits are read once; a minimum above the maximum leaves the box one value.
  _timescale->setRange(readInput("timescale_minimum").toInt(), readInput("timescale_maximum").toInt());
  _timescale->setSingleStep(20);
  _timescale->setSuffix(" ms");

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_view);
  auto* boxes = new QHBoxLayout;
  boxes->addWidget(_amplitude);
  boxes->addWidget(_timescale);
  boxes->addStretch();
  layout->addLayout(boxes);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : _presets) {
    buttons->addWidget(button);
  }
  buttons->addStretch();
  layout->addLayout(buttons);

  _points.show(readInput("points").get<Points>());
  _view->setShowPointEnabled(readStateVariable("showCross").toBool());
  // Shown as stored (clamped into the box's range if need be) but not written: only the user's
  // change writes.
  _timescale->setValue(readInput("timescale").toInt());
  setTimeCaption();
  _amplitude->setValue(readInput("amplitude").toInt());

  // These are the five names that update looks up; a value shown there needs its registration
  // here.
  delegate.registerInput("points", 1);
  delegate.registerStateVariable("showCross", 1);
  delegate.registerStateVariable("crossPoint", 1);
  delegate.registerInput("timescale", 1);
  delegate.registerInput("amplitude", 1);

  // Connected after the initial values are set; earlier, each setValue above could run a slot and
  // write the input just read.
  connect(_view, &tyk::qt::discreteapproximator::View::dataChanged, this, &ARB::on_view_dataChanged);
  _points.storeUnreportedInsertions(this);
  connect(_amplitude, qOverload<int>(&LabeledSpinBox::valueChanged), this, &ARB::on_amplitude_valueChanged);
  connect(_timescale, qOverload<int>(&LabeledSpinBox::valueChanged), this, &ARB::on_timescale_valueChanged);
  connect(_presets[SINE], &QPushButton::clicked, this, &ARB::on_sin_clicked);
  connect(_presets[COSINE], &QPushButton::clicked, this, &ARB::on_cos_clicked);
  connect(_presets[TRIANGLE], &QPushButton::clicked, this, &ARB::on_triangle_clicked);
  connect(_presets[SQUARE], &QPushButton::clicked, this, &ARB::on_square_clicked);
  translate();
}

ARB::~ARB() = default;

// The abscissa is scaled by the period while y comes from the unscaled x, so the shape stays the
// same: with period 100 the sample at x = 0.5 lands at 50.
ARB::Points ARB::preset(Preset shape, double period) {
  Points points;
  for (const double x : abscissae()) {
    const double at = x * period;
    switch (shape) {
    case SINE:
      points.append(PointF(at, std::sin(2 * kPi * x)));
      break;
    case COSINE:
      points.append(PointF(at, std::cos(2 * kPi * x)));
      break;
    case TRIANGLE:
      // A rising ramp from 0 to about 1; the fall is the jump back to the first point when the
      // period repeats.
      points.append(PointF(at, x));
      break;
    case SQUARE:
      if (x < 0.5) {
        points.append(PointF(at, 1));
      } else if (x == 0.5) {
        points.append(PointF(at, 1));
        // A second point just behind the middle makes the edge steep: with period 100 the curve
        // drops from 1 at 50 to 0 at 50.01. Without it the line would slope down to the next
        // sample at 60. The square therefore has twelve points, the other shapes eleven.
        points.append(PointF(0.5001 * period, 0));
      } else {
        points.append(PointF(at, 0));
      }
      break;
    }
  }
  return points;
}

// Takes the newest value of each history and leaves a widget as it is when its history yields
// none.
void ARB::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  if (newestValue(bundle.getInputHistory("points"), &value)) {
    _points.show(value.get<Points>());
  }
  if (newestValue(bundle.getInputHistory("timescale"), &value)) {
    // Without the blocker setValue would run the slot, which writes the value back to the block as
    // if the user had entered it. The slot also sets the caption, so that is done by hand here.
    const QSignalBlocker blocker(_timescale);
    _timescale->setValue(value.toInt());
    setTimeCaption();
  }
  if (newestValue(bundle.getInputHistory("amplitude"), &value)) {
    const QSignalBlocker blocker(_amplitude);
    _amplitude->setValue(value.toInt());
    setAmplitudeCaption();
  }
  if (newestValue(bundle.getStateVariableHistory("showCross"), &value)) {
    _view->setShowPointEnabled(value.toBool());
  }
  if (newestValue(bundle.getStateVariableHistory("crossPoint"), &value)) {
    _view->setPoint(value.get<PointF>());
  }
}

void ARB::translate() {
  _amplitude->setLabelText(trans("Amplitude"));
  _timescale->setLabelText(trans("Time base"));
  _presets[SINE]->setText(trans("Sine"));
  _presets[COSINE]->setText(trans("Cosine"));
  _presets[TRIANGLE]->setText(trans("Triangle"));
  _presets[SQUARE]->setText(trans("Square"));
  // Qt shows this text in place of number and suffix while the box is at its minimum, so the axis
  // caption, built from the box's text, has to be refreshed after it.
  _timescale->spinbox()->setSpecialValueText("1 " + trans("Step"));
  setTimeCaption();
}

void ARB::on_view_dataChanged() { _points.store(); }

void ARB::on_amplitude_valueChanged(int value) {
  setAmplitudeCaption();
  writeInput("amplitude", Variant(value));
}

// The curve's points are not rescaled here: a preset already loaded keeps its length in x units
// when the time base changes.
void ARB::on_timescale_valueChanged(int value) {
  setTimeCaption();
  writeInput("timescale", Variant(value));
}

void ARB::on_sin_clicked() { load(SINE); }
void ARB::on_cos_clicked() { load(COSINE); }
void ARB::on_triangle_clicked() { load(TRIANGLE); }
void ARB::on_square_clicked() { load(SQUARE); }

void ARB::mousePressEvent(QMouseEvent* event) { event->accept(); }

void ARB::setAmplitudeCaption() { _view->setYAxisText(QString("A/%1").arg(_amplitude->value())); }

// Uses the displayed text, not the number, to carry the unit along: "t/100 ms" at 100, and "t/1
// Step" at the minimum if the word is untranslated.
void ARB::setTimeCaption() { _view->setXAxisText("t/" + _timescale->spinbox()->text()); }

void ARB::load(Preset shape) {
  // At the step time base (its minimum, as the block tells it) a period spans many steps.
  const bool stepped = _timescale->value() == _timescale->spinbox()->minimum();
  // Shown without the editor's report, then written once.
  _points.show(preset(shape, stepped ? StepsPerPresetPeriod : 1.0));
  _points.store();
}

} // namespace dialog
} // namespace generator
} // namespace basic
} // namespace units
} // namespace kavrik
