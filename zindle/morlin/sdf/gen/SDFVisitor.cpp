#include "morlin/sdf/gen/SDFVisitor.h"

namespace morlin {
namespace sdf {
namespace gen {

SDFVisitor::~SDFVisitor() = default;

} // namespace gen
} // namespace sdf
} // namespace morlin
