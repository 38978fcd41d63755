#ifndef KAVRIK_UNITS_NAVIGATION_DIALOG_PATHDRIVER_H
#define KAVRIK_UNITS_NAVIGATION_DIALOG_PATHDRIVER_H

#include "PathScene.h"
#include "plugin/gui/UnitDialog.h"
#include "tyk/core/variant/Variant.h"

class QPushButton;
class QTabWidget;

namespace tyk {
namespace qt {
namespace discreteapproximator {
class View;
}
namespace graphics {
class SimpleView;
}
} // namespace qt
} // namespace tyk

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {

class Coupling;

/// The Path Driver's dialog: the seven characteristic curves in curve editors, the two coupling
/// sets, and the block at work: a marker on every curve at the controller's working point, a
/// gauge per coupling gain and a view of the complete path with the robot and the look-ahead
/// target. Every edit is written to the block input of the same name; values from the histories
/// are shown without being written back (an empty curve excepted: the editor's default curve
/// that replaces it is written).
class PathDriver : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  /// The curve inputs in editor order.
  static const char* const curveInputs[7];

  explicit PathDriver(plugin::gui::UnitDelegate& delegate);
  ~PathDriver() override;

  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;
  void updateViews(const tyk::core::variant::Variant& value);

  tyk::qt::discreteapproximator::View* curveView(int index) const { return _views[index]; }
  tyk::qt::graphics::SimpleView* pathView() const { return _pathView; }
  PathScene& scene() { return _scene; }
  Coupling* velocityCoupling() const { return _velocityCoupling; }
  Coupling* angularVelocityCoupling() const { return _angularVelocityCoupling; }
  QPushButton* showAllButton() const { return _showAll; }
  QTabWidget* tabs() const { return _tabs; }

public slots:
  void on_v_dphi_view_dataChanged();
  void on_omega_dphi_view_dataChanged();
  void on_v_dn_view_dataChanged();
  void on_v_alpha_view_dataChanged();
  void on_v_d_view_dataChanged();
  void on_dp_alpha_view_dataChanged();
  void on_dp_dn_view_dataChanged();
  void on_showAll_clicked();

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  void writeCurve(int index);

  QTabWidget* _tabs;
  tyk::qt::discreteapproximator::View* _views[7];
  tyk::qt::graphics::SimpleView* _pathView;
  PathScene _scene;
  QPushButton* _showAll;
  Coupling* _velocityCoupling;
  Coupling* _angularVelocityCoupling;
};

} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
