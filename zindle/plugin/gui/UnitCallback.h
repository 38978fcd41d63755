#ifndef PLUGIN_GUI_UNITCALLBACK_H
#define PLUGIN_GUI_UNITCALLBACK_H

#include "plugin/gui/PluginCallback.h"

namespace plugin {
namespace gui {

/// The editor's callback for a block's widgets; its block item implements it.
class UnitCallback : public PluginCallback {
public:
  ~UnitCallback() override;
};

} // namespace gui
} // namespace plugin

#endif
