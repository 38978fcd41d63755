/*
 * Feeds the scene from the block's variables: path, pose and radius from the inputs, the detour
 * from the output. The constructor reads all four once, so the drawing is filled at the start, and
 * registers them; update then passes on the newest value of each. The view shows the scene but
 * does not own it.
 */
#include "Dialog.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "tyk/qt/graphics/SimpleView.h"

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {
namespace obstacle {

typedef tyk::core::variant::Variant Variant;

Dialog::Dialog(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _showAll(new QPushButton(this)), _view(new tyk::qt::graphics::SimpleView(this)) {
  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_showAll);
  layout->addWidget(_view);
  _view->setScene(&_scene);
  _scene.setPath(readInput("path").get<tyk::navigation::Path>());
  _scene.setObstaclePose(readInput("pose").get<tyk::navigation::Pose>());
  _scene.setObstacleRadius(readInput("radius").toFloat());
  _scene.setDetour(readOutput("detour").get<tyk::navigation::Path>());
  delegate.registerInput("path", 1);
  delegate.registerInput("pose", 1);
  delegate.registerInput("radius", 1);
  delegate.registerOutput("detour", 1);
  connect(_showAll, &QPushButton::clicked, this, &Dialog::on_showAll_clicked);
  translate();
}

// The scene is a member and is destroyed before the base class deletes its child widgets, the view
// among them. Detaching it first keeps the view from holding a scene that is gone.
Dialog::~Dialog() { _view->setScene(nullptr); }

void Dialog::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  // The one variable serves all four queries and is read only after a query has succeeded; a part
  // without a new value stays as drawn.
  if (newestValue(bundle.getInputHistory("path"), &value)) {
    _scene.setPath(value.get<tyk::navigation::Path>());
  }
  if (newestValue(bundle.getInputHistory("pose"), &value)) {
    _scene.setObstaclePose(value.get<tyk::navigation::Pose>());
  }
  if (newestValue(bundle.getInputHistory("radius"), &value)) {
    _scene.setObstacleRadius(value.toFloat());
  }
  if (newestValue(bundle.getOutputHistory("detour"), &value)) {
    _scene.setDetour(value.get<tyk::navigation::Path>());
  }
}

void Dialog::on_showAll_clicked() { _view->fitInView(_scene.pathRect(), Qt::KeepAspectRatio); }

void Dialog::translate() { _showAll->setText(trans("Show all")); }

} // namespace obstacle
} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik
