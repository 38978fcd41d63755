#include "plugin/simulation/DataCallback.h"

namespace plugin {
namespace simulation {

// Out of line so that the class's type information lives in this library only.
DataCallback::~DataCallback() = default;

} // namespace simulation
} // namespace plugin
