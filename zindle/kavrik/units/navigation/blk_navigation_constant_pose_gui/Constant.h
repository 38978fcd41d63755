#ifndef KAVRIK_UNITS_NAVIGATION_DIALOG_CONSTANT_H
#define KAVRIK_UNITS_NAVIGATION_DIALOG_CONSTANT_H

#include "plugin/gui/UnitSchematic.h"
#include "tyk/core/Variant.h"

namespace plugin {
namespace gui {
namespace widgets {
class ValueEdit;
}
} // namespace gui
} // namespace plugin

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {

class PoseTextValidator;

/// The Constant Pose's field inside the block symbol: shows the stored pose as "x y [degrees]"
/// and stores what the user types (two or three numbers) as the pose on the input "value".
class Constant : public plugin::gui::UnitSchematic {
  Q_OBJECT
public:
  explicit Constant(plugin::gui::UnitDelegate& delegate);

  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitSchematic::update;
  void translate() override;
  QSize sizeHint() const override;

  plugin::gui::widgets::ValueEdit* edit() const { return _edit; }
  PoseTextValidator* validator() const { return _validator; }

public slots:
  void on_valueChanged(tyk::core::Variant value);

private:
  PoseTextValidator* _validator;
  plugin::gui::widgets::ValueEdit* _edit;
};

} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
