#ifndef PLUGIN_GUI_UNITDIALOG_H
#define PLUGIN_GUI_UNITDIALOG_H

#include "plugin/gui/UnitWidget.h"

namespace plugin {
namespace gui {

/// A block's dialog, shown by the editor in a window of its own.
class UnitDialog : public UnitWidget {
  Q_OBJECT
public:
  explicit UnitDialog(UnitDelegate& delegate);
  ~UnitDialog() override;
};

} // namespace gui
} // namespace plugin

#endif
