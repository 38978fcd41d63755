/*
 * Shows the block's threshold and display settings and its result image, and writes the user's
 * changes to the block's inputs. The constructor fills the widgets from the current inputs before
 * it connects their signals. From then on a user's change goes out through a slot and writeInput,
 * while update brings the newest values in with the widget's signals blocked, so that they are not
 * written back. Both ways in use the same clamping helpers, setMethod and parameterValue.
 */
#include "MarkerDetection.h"

#include <QGridLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ProgramLauncher.h"
#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {
namespace dialog {

typedef tyk::core::variant::Variant Variant;

namespace {

const auto spinValueChanged = QOverload<int>::of(&tyk::qt::gui::widgets::LabeledSpinBox::valueChanged);

// A parameter as the spin boxes show it: a number outside 0 to 255 at the nearer end, one that is
// no number (NaN, text) as 0.
int parameterValue(const Variant& value) {
  const double number = value.toDouble();
  // The negated test also catches NaN, for which each comparison is false; value <= 0 would let it
  // through to the cast.
  if (!(number > 0.0)) {
    return 0;
  }
  // The upper end is tested before the cast, because casting a double beyond the int range is
  // undefined. Fractions are cut off: 300.0 gives 255 and 12.9 gives 12.
  return number >= 255.0 ? 255 : static_cast<int>(number);
}

} // namespace

MarkerDetection::MarkerDetection(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _printMarkers(new QPushButton(this)), _visualizePositions(new QCheckBox(this)),
      _showThresholdImage(new QCheckBox(this)), _thresholdMethod(new QComboBox(this)),
      _param1(new tyk::qt::gui::widgets::LabeledSpinBox(this)),
      _param2(new tyk::qt::gui::widgets::LabeledSpinBox(this)),
      _view(new tyk::qt::gui::widgets::ImageView(this)) {
  // The visualisation is BGR already.
  _view->setColorConversionEnabled(false);
  // One reading serves both the view and the check box, so the two start in agreement.
  const bool visualize = readInput("visualizepositions").toBool();
  _view->setLineDrawingEnabled(visualize);
  _visualizePositions->setChecked(visualize);
  _showThresholdImage->setChecked(readInput("showthresholdimage").toBool());
  // Both entries must exist before setMethod selects one by index. Their texts are provisional, as
  // translate() replaces them at the end of the constructor.
  _thresholdMethod->addItem("Fixed");
  _thresholdMethod->addItem("Adaptiv");
  setMethod(readInput("threshold_method").toInt());
  // The range is set before the value, so that the value is not cut to the spin box's earlier
  // range.
  _param1->setRange(0, 255);
  _param1->setValue(parameterValue(readInput("threshold_param1")));
  _param2->setRange(0, 255);
  _param2->setValue(parameterValue(readInput("threshold_param2")));

  QGridLayout* grid = new QGridLayout;
  grid->addWidget(_visualizePositions, 0, 0);
  grid->addWidget(_showThresholdImage, 1, 0);
  grid->addWidget(_thresholdMethod, 2, 0);
  grid->addWidget(_param1, 3, 0);
  grid->addWidget(_param2, 4, 0);
  grid->addWidget(_printMarkers, 0, 2);
  grid->setColumnStretch(1, 1000);
  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(_view);

  // The names registered here are the ones update looks up in each bundle.
  delegate.registerInput("visualizepositions", 1);
  delegate.registerInput("showthresholdimage", 1);
  delegate.registerInput("threshold_method", 1);
  delegate.registerInput("threshold_param1", 1);
  delegate.registerInput("threshold_param2", 1);
  delegate.registerStateVariable("imagevisualization", 1);

  // The signals are connected only after the initial values are set; otherwise opening the dialog
  // would already write to the inputs.
  connect(_visualizePositions, &QCheckBox::toggled, this, &MarkerDetection::on_visualizePositions_toggled);
  connect(_showThresholdImage, &QCheckBox::toggled, this, &MarkerDetection::on_showthresholdimage_toggled);
  connect(_thresholdMethod, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &MarkerDetection::on_threshold_method_currentIndexChanged);
  connect(_param1, spinValueChanged, this, &MarkerDetection::on_threshold_param1_valueChanged);
  connect(_param2, spinValueChanged, this, &MarkerDetection::on_threshold_param2_valueChanged);
  connect(_printMarkers, &QPushButton::clicked, this, &MarkerDetection::on_printMarkers_clicked);
  enableWidgets();
  translate();
}

void MarkerDetection::setMethod(int method) {
  // The block takes values below 0 as fixed and above 1 as adaptive; the box shows the same.
  _thresholdMethod->setCurrentIndex(method < 0 ? 0 : (method > 1 ? 1 : method));
}

// An input with at least one connected edge gets its value from the diagram, so its widget is
// locked. Each update calls this again, so an edge added or removed while the dialog is open takes
// effect here.
void MarkerDetection::enableWidgets() {
  _thresholdMethod->setEnabled(getInputProperty("threshold_method", "connected-edges").toInt() <= 0);
  _param1->setEnabled(getInputProperty("threshold_param1", "connected-edges").toInt() <= 0);
  _param2->setEnabled(getInputProperty("threshold_param2", "connected-edges").toInt() <= 0);
}

// Only the input is written here; the view's line drawing follows when update receives the new
// value.
void MarkerDetection::on_visualizePositions_toggled(bool checked) {
  writeInput("visualizepositions", Variant(checked));
}

void MarkerDetection::on_showthresholdimage_toggled(bool checked) {
  writeInput("showthresholdimage", Variant(checked));
}

void MarkerDetection::on_threshold_method_currentIndexChanged(int index) {
  // A combo box reports index -1 when no entry is current, and that is no method to write.
  if (index >= 0) {
    writeInput("threshold_method", Variant(index));
  }
}

void MarkerDetection::on_threshold_param1_valueChanged(int value) {
  writeInput("threshold_param1", Variant(value));
}

void MarkerDetection::on_threshold_param2_valueChanged(int value) {
  writeInput("threshold_param2", Variant(value));
}

void MarkerDetection::on_printMarkers_clicked() {
  // The generator speaks the editor's language, whatever the system's or its own last choice.
  ProgramLauncher::start("markerprint", currentLanguage());
}

void MarkerDetection::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  if (newestValue(bundle.getInputHistory("visualizepositions"), &value)) {
    // Without the blocker, setChecked would emit toggled and the slot would write the received
    // value back to the input. Each blocker ends with its own if block, so the user's later clicks
    // are reported again.
    const QSignalBlocker blocker(_visualizePositions);
    _visualizePositions->setChecked(value.toBool());
    _view->setLineDrawingEnabled(value.toBool());
  }
  if (newestValue(bundle.getInputHistory("showthresholdimage"), &value)) {
    const QSignalBlocker blocker(_showThresholdImage);
    _showThresholdImage->setChecked(value.toBool());
  }
  if (newestValue(bundle.getInputHistory("threshold_method"), &value)) {
    const QSignalBlocker blocker(_thresholdMethod);
    setMethod(value.toInt());
  }
  if (newestValue(bundle.getInputHistory("threshold_param1"), &value)) {
    const QSignalBlocker blocker(_param1);
    // The box may show less than the input holds: for 300 it shows 255, and as its signal is
    // blocked the input keeps 300.
    _param1->setValue(parameterValue(value));
  }
  if (newestValue(bundle.getInputHistory("threshold_param2"), &value)) {
    const QSignalBlocker blocker(_param2);
    _param2->setValue(parameterValue(value));
  }
  if (newestValue(bundle.getStateVariableHistory("imagevisualization"), &value)) {
    _view->setImage(value.toImage(), true);
  }
  enableWidgets();
}

void MarkerDetection::translate() {
  _printMarkers->setText(trans("Generate markers"));
  _visualizePositions->setText(trans("Visualize marker positions"));
  _showThresholdImage->setText(trans("Show threshold image"));
  // Entries 0 and 1 are the two added in the constructor. Changing their texts leaves the current
  // index alone, so no method is written.
  _thresholdMethod->setItemText(0, trans("Fixed"));
  _thresholdMethod->setItemText(1, trans("Adaptiv"));
  _param1->setLabelText(trans("Parameter 1"));
  _param2->setLabelText(trans("Parameter 2"));
}

} // namespace dialog
} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik
