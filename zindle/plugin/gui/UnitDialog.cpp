#include "plugin/gui/UnitDialog.h"

namespace plugin {
namespace gui {

UnitDialog::UnitDialog(UnitDelegate& delegate) : UnitWidget(delegate) {}

UnitDialog::~UnitDialog() = default;

} // namespace gui
} // namespace plugin
