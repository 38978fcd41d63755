#ifndef KAVRIK_UNITS_BASIC_DIALOGSUPPORT_CURVEINPUT_H
#define KAVRIK_UNITS_BASIC_DIALOGSUPPORT_CURVEINPUT_H

#include <QAbstractItemModel>
#include <QSignalBlocker>
#include <QTimer>

#include "plugin/gui/UnitInterface.h"
#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"
#include "tyk/core/variant/Variant.h"
#include "tyk/qt/discreteapproximator/Model.h"
#include "tyk/qt/discreteapproximator/View.h"

namespace kavrik {
namespace units {
namespace basic {

/// The block input "points" behind a curve editor. Points that come from the block are shown
/// without the editor reporting a change, so a list that is only shown is never written back (an
/// undone edit would otherwise be written again as a new one). Every edit writes the whole list
/// the editor shows.
class CurveInput {
public:
  typedef tyk::core::Vector<tyk::core::PointF> Points;

  CurveInput(tyk::qt::discreteapproximator::View* view, plugin::gui::UnitInterface& unit)
      : _view(view), _unit(unit) {}

  /// Shows the block's points; an empty list shows the editor's default curve.
  void show(const Points& points) {
    _stored = points;
    const QSignalBlocker blocker(_view);
    _view->setData(points);
  }

  /// Writes the points the editor shows, in one write.
  void store() {
    _stored = _view->data();
    _unit.writeInput("points", tyk::core::variant::Variant(_stored));
  }

  /// A row that the editor inserted without reporting a change is written once control returns
  /// to the event loop, unless a reported change has written it by then.
  void storeUnreportedInsertions(QObject* context) {
    QObject::connect(_view->model(), &QAbstractItemModel::rowsInserted, context, [this, context] {
      QTimer::singleShot(0, context, [this] {
        if (_view->data() != _stored) {
          store();
        }
      });
    });
  }

private:
  tyk::qt::discreteapproximator::View* _view;
  plugin::gui::UnitInterface& _unit;
  Points _stored;
};

} // namespace basic
} // namespace units
} // namespace kavrik

#endif
