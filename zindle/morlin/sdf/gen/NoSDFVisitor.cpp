#include "morlin/sdf/gen/NoSDFVisitor.h"

namespace morlin {
namespace sdf {
namespace gen {

NoSDFVisitor::NoSDFVisitor() : util::Exception("Generator is not an SDFVisitor!") {}

} // namespace gen
} // namespace sdf
} // namespace morlin
