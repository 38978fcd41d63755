#include "morlin/sfc/gen/SFCVisitor.h"

namespace morlin {
namespace sfc {
namespace gen {

SFCVisitor::~SFCVisitor() = default;

} // namespace gen
} // namespace sfc
} // namespace morlin
