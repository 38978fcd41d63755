#ifndef KAVRIK_UNITS_USERINPUT_DIALOG_CONSTANTSCHEMATIC_H
#define KAVRIK_UNITS_USERINPUT_DIALOG_CONSTANTSCHEMATIC_H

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
namespace userinput {
namespace dialog {

/// The constant's field inside the block symbol: edits the input "value" with the editor page its
/// "type" property selects.
class ConstantSchematic : public plugin::gui::UnitSchematic {
  Q_OBJECT
public:
  explicit ConstantSchematic(plugin::gui::UnitDelegate& delegate);

  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitSchematic::update;
  void translate() override;
  QSize sizeHint() const override;

  plugin::gui::widgets::ValueEdit* edit() const { return _edit; }

public slots:
  void on_valueChanged(tyk::core::Variant value);

private:
  QString typeName() const;

  plugin::gui::widgets::ValueEdit* _edit;
};

} // namespace dialog
} // namespace userinput
} // namespace units
} // namespace kavrik

#endif
