#include "tyk/core/variant/Id.h"

namespace tyk {
namespace core {
namespace variant {

std::atomic<std::uint64_t> Id::g_id(1);
const Id Id::null(0, Id::NoDraw());

} // namespace variant
} // namespace core
} // namespace tyk
