#ifndef KAVRIK_UNITS_BASIC_LOGIC_DIALOG_SCHEMATIC_H
#define KAVRIK_UNITS_BASIC_LOGIC_DIALOG_SCHEMATIC_H

#include "plugin/gui/UnitWidget.h"

class QLCDNumber;

namespace kavrik {
namespace units {
namespace basic {
namespace logic {
namespace dialog {

/// The counters' symbol: the count "out" on an LCD inside the block on the diagram.
class Schematic : public plugin::gui::UnitWidget {
  Q_OBJECT
public:
  explicit Schematic(plugin::gui::UnitDelegate& delegate);
  ~Schematic() override;

  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitWidget::update;

  QLCDNumber* display() const { return _lcd; }

protected:
  /// Left to the diagram: the press selects or moves the block there, and opens no help menu.
  void mousePressEvent(QMouseEvent* event) override;

private:
  QLCDNumber* _lcd;
};

} // namespace dialog
} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
