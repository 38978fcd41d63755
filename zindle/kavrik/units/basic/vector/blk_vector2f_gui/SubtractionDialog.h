#ifndef KAVRIK_UNITS_BASIC_BLK_VECTOR2F_GUI_SUBTRACTIONDIALOG_H
#define KAVRIK_UNITS_BASIC_BLK_VECTOR2F_GUI_SUBTRACTIONDIALOG_H

#include "plugin/gui/VariableInputDialog.h"

namespace kavrik {
namespace units {
namespace basic {
namespace vector {
namespace dialog {

/// The Vector2f Subtraction block's dialog: how many subtrahends the block shows. The count rule is the input
/// dialog's; only the caption names subtrahends.
class SubtractionDialog : public plugin::gui::VariableInputDialog {
  Q_OBJECT
public:
  SubtractionDialog(plugin::gui::UnitDelegate& delegate, const QStringList& inputNames, int minInputs);

  void translate() override;
};

} // namespace dialog
} // namespace vector
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
