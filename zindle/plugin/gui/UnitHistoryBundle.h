#ifndef PLUGIN_GUI_UNITHISTORYBUNDLE_H
#define PLUGIN_GUI_UNITHISTORYBUNDLE_H

#include "plugin/gui/HistoryBundle.h"

namespace plugin {
namespace gui {

/// The bundle a unit widget's update receives.
class UnitHistoryBundle : public HistoryBundle {
public:
  ~UnitHistoryBundle() override;
};

} // namespace gui
} // namespace plugin

#endif
