#ifndef KAVRIK_UNITS_NAVIGATION_DIALOG_PATH_COMPOSER_PORTDIALOG_H
#define KAVRIK_UNITS_NAVIGATION_DIALOG_PATH_COMPOSER_PORTDIALOG_H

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
namespace pathcomposer {

/// "p0" … "p19", the pieces the Path Composer joins.
QStringList portNames();
/// The generic dialog over those inputs: 2 to 20 shown on the block.
plugin::gui::UnitWidget* createDialog(plugin::gui::UnitDelegate& delegate);

} // namespace pathcomposer
} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
