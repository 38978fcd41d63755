/*
 * Joins a drawing and a table of the same points as two tabs over one shared model. Points, ranges
 * and help settings are forwarded to that model, while the axis texts and the operating point go
 * to the scene. The model's change signal is passed on as dataChanged, whichever part caused the
 * change.
 */
#include "tyk/qt/discreteapproximator/View.h"

#include "tyk/qt/discreteapproximator/Model.h"
#include "tyk/qt/discreteapproximator/TableView.h"
#include "tyk/qt/discreteapproximator/schematic/Model.h"
#include "tyk/qt/discreteapproximator/schematic/View.h"
#include "tyk/qt/translation/Manager.h"

namespace tyk {
namespace qt {
namespace discreteapproximator {

// Members are initialised in the order the class declares them, and each step uses an earlier one:
// the scene needs the model, the graphics view needs the scene. Reordering the declarations would
// pass on uninitialised pointers.
View::View(QWidget* parent)
    : QTabWidget(parent), _model(new Model(this)), _scene(new schematic::Model(_model)),
      _graphicsView(new schematic::View(_scene)), _tableView(new TableView(_model)) {
  setTabPosition(QTabWidget::South);
  setTabShape(QTabWidget::Triangular);
  // The titles stay empty until translate() fills them by position, so the order of these two
  // calls must match its indices 0 and 1.
  addTab(_graphicsView, QString());
  addTab(_tableView, QString());
  connect(_model, &Model::modelDataChanged, this, &View::dataChanged);
  connect(&translation::Manager::singleton(), &translation::Manager::languageChanged, this, &View::translate);
  translate();
}

void View::translate() {
  setTabText(0, tr("Graphics"));
  setTabText(1, tr("Table"));
}

core::Vector<core::PointF> View::data() const { return _model->data(); }

// This emits dataChanged as well, unless the list equals the current one. A listener can thus
// write back what it has just read without causing a loop.
void View::setData(const core::Vector<core::PointF>& points) { _model->setData(points); }

void View::setXRange(double min, double max) { _model->setXRange(min, max); }

void View::setYRange(double min, double max) { _model->setYRange(min, max); }

void View::setHelpAction(QAction* action) { _model->setHelpAction(action); }

void View::setHelpLookup(std::function<QAction*()> lookup) { _model->setHelpLookup(std::move(lookup)); }

double View::absoluteMinimum() { return Model::absoluteMinimum(); }

double View::absoluteMaximum() { return Model::absoluteMaximum(); }

void View::setShowPointEnabled(bool enabled) { _scene->setShowPointEnabled(enabled); }

void View::setPoint(const core::PointF& point) { _scene->setPoint(point); }

void View::setPoint(double x, double y) { setPoint(core::PointF(x, y)); }

void View::setXAxisText(const QString& text) { _scene->setXAxisText(text); }

void View::setYAxisText(const QString& text) { _scene->setYAxisText(text); }

Model* View::model() const { return _model; }
schematic::Model* View::scene() const { return _scene; }
schematic::View* View::graphicsView() const { return _graphicsView; }
TableView* View::tableView() const { return _tableView; }

} // namespace discreteapproximator
} // namespace qt
} // namespace tyk
