#include "plugin/gui/UnitHistoryBundle.h"

namespace plugin {
namespace gui {

UnitHistoryBundle::~UnitHistoryBundle() = default;

} // namespace gui
} // namespace plugin
