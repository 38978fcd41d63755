#ifndef KAVRIK_UNITS_BASIC_BLK_MATH_SUB_GUI_DIALOG_H
#define KAVRIK_UNITS_BASIC_BLK_MATH_SUB_GUI_DIALOG_H

#include "plugin/gui/VariableInputDialog.h"

namespace kavrik {
namespace units {
namespace basic {
namespace arithmetic {
namespace subtraction {
namespace dialog {

/// The Basic Subtraction block's dialog: how many subtrahends the block shows. The count rule is the input
/// dialog's; only the caption names subtrahends.
class Dialog : public plugin::gui::VariableInputDialog {
  Q_OBJECT
public:
  Dialog(plugin::gui::UnitDelegate& delegate, const QStringList& inputNames, int minInputs);

  void translate() override;
};

} // namespace dialog
} // namespace subtraction
} // namespace arithmetic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
