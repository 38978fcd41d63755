#ifndef KAVRIK_UNITS_NAVIGATION_DIALOG_PATH_DECOMPOSER_PORTDIALOG_H
#define KAVRIK_UNITS_NAVIGATION_DIALOG_PATH_DECOMPOSER_PORTDIALOG_H

#include <QStringList>

namespace plugin {
namespace gui {
class UnitDelegate;
class UnitWidget;
} // namespace gui
} // namespace plugin

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {
namespace pathdecomposer {

/// "p0" … "p19", the outputs the Path Decomposer offers.
QStringList portNames();
/// The generic dialog over those outputs: 1 to 20 shown on the block.
plugin::gui::UnitWidget* createDialog(plugin::gui::UnitDelegate& delegate);

} // namespace pathdecomposer
} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
