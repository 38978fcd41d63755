/*
 * Edits the block's "points" in a curve editor and shows its operating point as a cross.
 * CurveInput sits between the editor and the input: it shows the block's list silently and writes
 * the editor's whole list after an edit. The cross is display only: its state variables are read
 * here and not written.
 */
#include "Transferfunction.h"

#include <QHBoxLayout>
#include <QMouseEvent>

#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"

namespace kavrik {
namespace units {
namespace basic {
namespace filter {
namespace dialog {

typedef tyk::core::variant::Variant Variant;

// CurveInput is handed the view's pointer, so _view has to stay declared before _points in the
// class.
Transferfunction::Transferfunction(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _view(new tyk::qt::discreteapproximator::View(this)), _points(_view, *this) {
  _view->setObjectName("view");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_view);

  _points.show(readInput("points").get<CurveInput::Points>());
  _view->setShowPointEnabled(readStateVariable("showCross").toBool());
  _view->setHelpLookup([this] { return helpAction(QString()); });

  delegate.registerInput("points", 1);
  delegate.registerStateVariable("showCross", 1);
  delegate.registerStateVariable("crossPoint", 1);
  connect(_view, &tyk::qt::discreteapproximator::View::dataChanged, this,
          &Transferfunction::on_view_dataChanged);
  // Hooked up after the first show, so rows inserted while that list loads schedule no check for a
  // write.
  _points.storeUnreportedInsertions(this);
}

Transferfunction::~Transferfunction() = default;

void Transferfunction::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  if (newestValue(bundle.getInputHistory("points"), &value)) {
    _points.show(value.get<CurveInput::Points>());
  }
  if (newestValue(bundle.getStateVariableHistory("showCross"), &value)) {
    _view->setShowPointEnabled(value.toBool());
  }
  // The constructor does not read "crossPoint", so the cross gets its position with the first
  // update that carries one.
  if (newestValue(bundle.getStateVariableHistory("crossPoint"), &value)) {
    _view->setPoint(value.get<tyk::core::PointF>());
  }
}

void Transferfunction::translate() {}

void Transferfunction::on_view_dataChanged() { _points.store(); }

void Transferfunction::mousePressEvent(QMouseEvent* event) { event->accept(); }

} // namespace dialog
} // namespace filter
} // namespace basic
} // namespace units
} // namespace kavrik
