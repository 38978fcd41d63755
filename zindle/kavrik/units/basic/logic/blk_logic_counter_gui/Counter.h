#ifndef KAVRIK_UNITS_BASIC_LOGIC_DIALOG_COUNTER_H
#define KAVRIK_UNITS_BASIC_LOGIC_DIALOG_COUNTER_H

#include "plugin/gui/UnitDialog.h"

class QCheckBox;

namespace kavrik {
namespace units {
namespace basic {
namespace logic {
namespace dialog {

/// The counters' dialog: on which edges of "in" the block counts (both, one or neither).
class Counter : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit Counter(plugin::gui::UnitDelegate& delegate);
  ~Counter() override;

  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

  QCheckBox* risingEdge() const { return _rising; }
  QCheckBox* fallingEdge() const { return _falling; }

public slots:
  void on_countOnRisingEdge_stateChanged(int state);
  void on_countOnFallingEdge_stateChanged(int state);

private:
  QCheckBox* _rising;
  QCheckBox* _falling;
};

} // namespace dialog
} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
