#ifndef PLUGIN_GUI_EXECUTIONMODE_H
#define PLUGIN_GUI_EXECUTIONMODE_H

#include <cstdint>

namespace plugin {
namespace gui {

/// How the project runs, as the host reports it to unit widgets; the numbers are those of the
/// project setting.
enum ExecutionMode_t : std::int32_t { SIMULATION = 0, INTERPRETATION = 1, CODE_GENERATION = 2 };

} // namespace gui
} // namespace plugin

#endif
