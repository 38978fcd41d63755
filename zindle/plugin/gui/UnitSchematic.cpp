/*
 * Recolours a schematic widget's window role on a copy of its palette, keeping the other roles.
 */
#include "plugin/gui/UnitSchematic.h"

#include <QPalette>

namespace plugin {
namespace gui {

UnitSchematic::UnitSchematic(UnitDelegate& delegate) : UnitWidget(delegate) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(236, 233, 216));
  setPalette(colours);
}

UnitSchematic::~UnitSchematic() = default;

} // namespace gui
} // namespace plugin
