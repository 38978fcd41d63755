/*
 * Builds the Path Driver's dialog and keeps it in step with the block. One index from 0 to 6 ties
 * together the curve input names, the enum, the editor table and the views, so their orders must
 * agree. The constructor creates the widgets, loads the present values, registers the names and
 * connects the signals, in that order. After that, edits leave through writeCurve or the Coupling
 * objects, and update spreads new history values over the curves, the scene, the working points
 * and the couplings.
 */
#include "PathDriver.h"

#include <cmath>

#include <QGraphicsEllipseItem>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Coupling.h"
#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"
#include "tyk/qt/discreteapproximator/View.h"
#include "tyk/qt/graphics/SimpleView.h"

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {

typedef tyk::core::variant::Variant Variant;
typedef tyk::core::Vector<tyk::core::PointF> Curve;
using tyk::qt::discreteapproximator::View;

const char* const PathDriver::curveInputs[7] = {"v_dphi", "omega_dphi", "v_dn", "v_alpha",
                                                "v_d",    "dp_alpha",   "dp_dn"};

namespace {

// Indices into curveInputs, editors and _views; the order is that of curveInputs.
enum { VDphi, OmegaDphi, VDn, VAlpha, VD, DpAlpha, DpDn };

/// Edit limits, axis texts and the "values" indices of the working point, per editor.
struct Editor {
  double xMin;
  bool xUnbounded;
  double yMin;
  bool yBounded;
  const char* xText;
  const char* yText;
  int xValue;
  int yValue;
};

// The rows follow the enum above. An unbounded x reaches the view's absolute maximum, otherwise it
// ends at 180; yMin has no effect where yBounded is false. The last two numbers pick the marker's
// coordinates: the first row takes x from values[2] and y from values[0].
const Editor editors[7] = {
    {0, false, 0, true, "d\u03c6/deg", "v/mm/s", 2, 0},
    {0, false, 0, true, "d\u03c6/deg", "\u03c9/deg/s", 2, 1},
    {0, true, 0, false, "dn/mm", "v/mm/s", 4, 0},
    {0, false, 0, true, "\u03b1/deg", "v/mm/s", 3, 0},
    {0, true, 0, false, "d/mm", "v/mm/s", 5, 0},
    {0, false, 1, true, "\u03b1/deg", "dp/mm", 3, 6},
    {0, true, 1, true, "dn/mm", "dp/mm", 4, 6},
};

// These must match the names Coupling builds from the prefixes "v" and "omega", since its update
// looks up the histories by them.
const char* const historyInputs[] = {"v_cc_raisetime",      "v_cc_range",         "v_cc_delta_dphi",
                                     "v_cc_reset_min",      "omega_cc_raisetime", "omega_cc_range",
                                     "omega_cc_delta_dphi", "omega_cc_reset_min"};

/// An axis text "symbol/unit" with its unit in degrees as the dialog's language writes it.
QString axisText(const char* text, const QString& degrees, const QString& degreesPerSecond) {
  const QString shown = QString::fromUtf8(text);
  // The first slash parts symbol and unit, so a unit may hold a slash itself: "v/mm/s" has the
  // unit "mm/s" and stays as it is, while a unit of "deg/s" is replaced by its translation.
  const int slash = shown.indexOf(QLatin1Char('/'));
  const QString unit = shown.mid(slash + 1);
  if (unit == QLatin1String("deg")) {
    return shown.left(slash + 1) + degrees;
  }
  return unit == QLatin1String("deg/s") ? shown.left(slash + 1) + degreesPerSecond : shown;
}

/// A working point or gain that is no finite number counts as 0.
float finite(float value) { return std::isfinite(value) ? value : 0.0f; }

/// 100 times the gain, truncated, inside the gauge's range.
int gaugeValue(float gain) {
  const float percent = 100.0f * finite(gain);
  // The limits are tested before the cast, as converting a float outside int's range is undefined.
  // A gain of 0.257 gives 25, a negative one 0, and 1.5 gives 100.
  if (!(percent > 0.0f)) {
    return 0;
  }
  return percent >= 100.0f ? 100 : static_cast<int>(percent);
}

// The splitter is made without a parent; the outer splitter or the tab widget it is added to takes
// ownership.
QSplitter* splitter(Qt::Orientation orientation, std::initializer_list<QWidget*> widgets) {
  QSplitter* result = new QSplitter(orientation);
  for (QWidget* widget : widgets) {
    result->addWidget(widget);
  }
  return result;
}

} // namespace

PathDriver::PathDriver(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _tabs(new QTabWidget(this)), _pathView(nullptr), _scene(nullptr),
      _showAll(nullptr), _velocityCoupling(nullptr), _angularVelocityCoupling(nullptr) {
  for (View*& view : _views) {
    view = new View;
  }
  _pathView = new tyk::qt::graphics::SimpleView;
  _pathView->setScene(&_scene);
  _showAll = new QPushButton;
  // The couplings read their inputs through this dialog while they are built, which works because
  // the UnitDialog base is already complete.
  _velocityCoupling = new Coupling(*this, "v");
  _angularVelocityCoupling = new Coupling(*this, "omega");

  // Looked up when a menu opens: the help action is shared, its topic is that of the last look-up.
  const auto help = [this] { return helpAction(QString()); };
  for (int i = 0; i < 7; ++i) {
    const Editor& editor = editors[i];
    _views[i]->setXRange(editor.xMin, editor.xUnbounded ? View::absoluteMaximum() : 180.0);
    if (editor.yBounded) {
      _views[i]->setYRange(editor.yMin, View::absoluteMaximum());
    }
    _views[i]->setHelpLookup(help);
  }

  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_tabs);
  // Every tab's title stays whole: the dialog is at least as wide as the four titles in the chosen
  // language, instead of hiding the last behind scroll buttons.
  _tabs->setUsesScrollButtons(false);
  _tabs->setElideMode(Qt::ElideNone);
  // The titles stay empty until translate sets them by tab number, so the order of the addTab
  // calls must match the numbers there.
  _tabs->addTab(splitter(Qt::Vertical, {splitter(Qt::Horizontal, {_views[OmegaDphi], _views[VDphi]}),
                                        splitter(Qt::Horizontal, {_views[VDn], _views[VAlpha]})}),
                QString());
  _tabs->addTab(
      splitter(Qt::Vertical, {splitter(Qt::Horizontal, {_views[DpAlpha], _views[DpDn]}), _views[VD]}),
      QString());
  QWidget* couplings = new QWidget;
  QVBoxLayout* couplingLayout = new QVBoxLayout(couplings);
  couplingLayout->addWidget(_velocityCoupling);
  couplingLayout->addWidget(_angularVelocityCoupling);
  _tabs->addTab(couplings, QString());
  QWidget* path = new QWidget;
  QVBoxLayout* pathLayout = new QVBoxLayout(path);
  QHBoxLayout* buttons = new QHBoxLayout;
  buttons->addWidget(_showAll);
  pathLayout->addLayout(buttons);
  pathLayout->addWidget(_pathView);
  _tabs->addTab(path, QString());

  // Loaded before dataChanged is connected, so that showing the block's own curves does not write
  // them back.
  for (int i = 0; i < 7; ++i) {
    _views[i]->setData(readInput(curveInputs[i]).get<Curve>());
    _views[i]->setShowPointEnabled(true);
  }
  // Needs the views and both couplings to exist, as it sets the markers and the gauges.
  updateViews(readStateVariable("values"));
  _scene.setData(readStateVariable("completePath").get<tyk::navigation::Path>(),
                 readInput("actual_pose").get<tyk::navigation::Pose>());

  // The names registered from here on are the ones update and the two couplings look up in a
  // history bundle.
  for (const char* name : curveInputs) {
    delegate.registerInput(name, 1);
  }
  for (const char* name : historyInputs) {
    delegate.registerInput(name, 1);
  }
  delegate.registerStateVariable("values", 1);
  delegate.registerInput("actual_pose", 1);
  delegate.registerStateVariable("completePath", 1);
  delegate.registerStateVariable("actual_target", 1);

  connect(_views[VDphi], &View::dataChanged, this, &PathDriver::on_v_dphi_view_dataChanged);
  connect(_views[OmegaDphi], &View::dataChanged, this, &PathDriver::on_omega_dphi_view_dataChanged);
  connect(_views[VDn], &View::dataChanged, this, &PathDriver::on_v_dn_view_dataChanged);
  connect(_views[VAlpha], &View::dataChanged, this, &PathDriver::on_v_alpha_view_dataChanged);
  connect(_views[VD], &View::dataChanged, this, &PathDriver::on_v_d_view_dataChanged);
  connect(_views[DpAlpha], &View::dataChanged, this, &PathDriver::on_dp_alpha_view_dataChanged);
  connect(_views[DpDn], &View::dataChanged, this, &PathDriver::on_dp_dn_view_dataChanged);
  connect(_showAll, &QPushButton::clicked, this, &PathDriver::on_showAll_clicked);
  translate();
}

PathDriver::~PathDriver() {
  // The view goes with the dialog's children, after the scene it shows.
  _pathView->setScene(nullptr);
}

// Sends the whole curve as the editor now holds it, whichever point was changed.
void PathDriver::writeCurve(int index) { writeInput(curveInputs[index], Variant(_views[index]->data())); }

// The slots take no argument, so each one supplies the index of its own editor.
void PathDriver::on_v_dphi_view_dataChanged() { writeCurve(VDphi); }
void PathDriver::on_omega_dphi_view_dataChanged() { writeCurve(OmegaDphi); }
void PathDriver::on_v_dn_view_dataChanged() { writeCurve(VDn); }
void PathDriver::on_v_alpha_view_dataChanged() { writeCurve(VAlpha); }
void PathDriver::on_v_d_view_dataChanged() { writeCurve(VD); }
void PathDriver::on_dp_alpha_view_dataChanged() { writeCurve(DpAlpha); }
void PathDriver::on_dp_dn_view_dataChanged() { writeCurve(DpDn); }

// The rectangle is computed at the click and so fits the path of that moment; keeping the aspect
// ratio leaves the path's shape undistorted.
void PathDriver::on_showAll_clicked() { _pathView->fitInView(_scene.pathRect(), Qt::KeepAspectRatio); }

// The constructor calls this last, once all the widgets it labels exist.
void PathDriver::translate() {
  const QString configuration = trans("Configuration");
  _tabs->setTabText(0, configuration + " 1");
  _tabs->setTabText(1, configuration + " 2");
  _tabs->setTabText(2, configuration + " 3");
  _tabs->setTabText(3, trans("Path"));
  _showAll->setText(trans("Show all"));
  _velocityCoupling->translate(trans("Velocity coupling"));
  _angularVelocityCoupling->translate(trans("Angular velocity coupling"));
  const QString degrees = trans("deg");
  const QString degreesPerSecond = trans("deg/s");
  for (int i = 0; i < 7; ++i) {
    _views[i]->setXAxisText(axisText(editors[i].xText, degrees, degreesPerSecond));
    _views[i]->setYAxisText(axisText(editors[i].yText, degrees, degreesPerSecond));
  }
}

void PathDriver::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  for (int i = 0; i < 7; ++i) {
    if (newestValue(bundle.getInputHistory(curveInputs[i]), &value)) {
      // The block's own curve is kept for the test below, since the view may already hold its
      // default curve after setData.
      const Curve curve = value.get<Curve>();
      {
        // What the block already holds is not written back ...
        const QSignalBlocker blocker(_views[i]);
        _views[i]->setData(curve);
      }
      // ... except the default curve the editor puts in place of an empty one.
      if (curve.isEmpty()) {
        writeCurve(i);
      }
    }
  }
  if (newestValue(bundle.getInputHistory("actual_pose"), &value)) {
    _scene.setActualPose(value.get<tyk::navigation::Pose>());
    // Centred after the pose is set, so that the view follows the new position. A pose that cannot
    // be drawn does not move the item, and the view centres on the last place drawn.
    _pathView->centerOn(_scene.actualPoseItem());
  }
  if (newestValue(bundle.getStateVariableHistory("completePath"), &value)) {
    _scene.setPath(value.get<tyk::navigation::Path>());
  }
  if (newestValue(bundle.getStateVariableHistory("actual_target"), &value)) {
    _scene.setActualTarget(value.get<tyk::navigation::Pose>());
  }
  if (newestValue(bundle.getStateVariableHistory("values"), &value)) {
    updateViews(value);
  }
  _velocityCoupling->update(bundle);
  _angularVelocityCoupling->update(bundle);
}

void PathDriver::updateViews(const Variant& value) {
  tyk::core::Vector<float> values = value.get<tyk::core::Vector<float>>();
  // A shorter vector is filled up with zeros, which makes every index used below valid, up to 9
  // for the second gain.
  if (values.size() < 10) {
    values.resize(10, 0.0f);
  }
  for (int i = 0; i < 7; ++i) {
    // Several markers share a value: entry 0 is the height of four of them, so one new velocity
    // moves them all.
    _views[i]->setPoint(finite(values.at(editors[i].xValue)), finite(values.at(editors[i].yValue)));
  }
  _velocityCoupling->setValue(gaugeValue(values.at(8)));
  _angularVelocityCoupling->setValue(gaugeValue(values.at(9)));
}

// The empty body keeps the base class's handling from running and leaves the event accepted, so Qt
// does not pass the press on to a parent widget.
void PathDriver::mousePressEvent(QMouseEvent*) {}

} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik
