#ifndef PLUGIN_GUI_UNITSCHEMATIC_H
#define PLUGIN_GUI_UNITSCHEMATIC_H

#include "plugin/gui/UnitWidget.h"

namespace plugin {
namespace gui {

/// A widget the editor draws inside a block's symbol, on the symbol's background colour.
class UnitSchematic : public UnitWidget {
  Q_OBJECT
public:
  explicit UnitSchematic(UnitDelegate& delegate);
  ~UnitSchematic() override;
};

} // namespace gui
} // namespace plugin

#endif
